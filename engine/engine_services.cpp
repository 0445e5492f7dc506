/*
 * Holds the shared services in a function-local static, built on first use, and finds layers
 * through them.
 */
#include "engine/engine_services.h"

#include "engine/renderer.h"

EngineServices& GetEngineServices()
{
    static EngineServices services;
    return services;
}

Layer* FindGroupLayer(const char* group, const char* name)
{
    Renderer* renderer = GetEngineServices().renderer;
    return renderer ? renderer->FindLayer(group, name) : nullptr;
}
