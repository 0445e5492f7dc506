#include "engine/engine_services.h"

EngineServices& GetEngineServices()
{
    static EngineServices services;
    return services;
}
