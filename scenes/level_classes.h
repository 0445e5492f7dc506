// The one place where every level class makes itself known to the scene factory.
#pragma once

class SceneFactory;

void RegisterLevelClasses(SceneFactory& factory);
