// The table of every level class: the Game fills a chapter's scene factory from it at
// start-up, so the scenes need not know the puzzles built on them.
#pragma once

class SceneFactory;

void RegisterLevelClasses(SceneFactory& factory);
