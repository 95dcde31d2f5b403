#pragma once
// One FreeType library with one face, released together. Each thread opens its
// own: FreeType faces may not be shared across threads.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>

namespace assets {

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    FreeTypeFace() = default;
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // False with `error` set; `what` names the font in the message ("the label font").
    bool open(const std::filesystem::path& fontFile, const std::string& what, std::string& error) {
        if (FT_Init_FreeType(&library) != 0) {
            error = "FreeType could not start";
            return false;
        }
        if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
            error = "cannot load " + what + " " + fontFile.string();
            return false;
        }
        return true;
    }
};

}  // namespace assets
