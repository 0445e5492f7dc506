// Where the files of chapters and scenes lie under ./data. Chapter and level names come from
// chapter files, scene files and the player's profile, so a name that could leave the folder
// it is pasted into (one holding '/', '\' or "..") is refused and the path comes back empty.
#pragma once

#include <string>
#include <string_view>

// True for a name that stays one folder or file name when pasted into a path.
bool IsSafeDataName(std::string_view name);

// True for a file path a chapter file may name: below "./data/", with no ".." in it.
bool IsDataFilePath(std::string_view path);

// "./data/Chapters/<chapter>.chp"; empty for an empty name.
std::string ChapterFilePath(const char* chapterName);

// The picture folder of a scene: "./data/gfx/<chapter>/<level>/" when the scene was made for a
// chapter, else "./data/gfx/<level>/".
std::string ScenePictureFolder(const char* chapterNameOrNull, const char* levelName);

// The letter-lock box games keep their pictures in "./data/gfx/<level>/".
std::string BoxAndKeysPictureFolder(const char* levelName);

// Folder followed by a picture field of a scene file. Empty when either is empty (the field
// names no picture) or when the file name climbs out of the folder, which is told on standard
// error.
std::string ScenePicturePath(const std::string& folder, const char* fileName);

// The overlay of the views that have one: "./data/gfx/<chapter>/<level>/Overlay.png"; empty
// without a chapter.
std::string OverlayPicturePath(const char* chapterNameOrNull, const char* levelName);
