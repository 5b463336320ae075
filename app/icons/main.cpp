// Writes the web app's icons into a folder at build time (cmake/web.cmake runs it): the manifest's 192 and
// 512 pixel icons and the 180 pixel apple-touch-icon, all drawn by the game's own art code.
//   ringfire_icons FOLDER
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>

#include "content/art/interface/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ringfire_icons FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char* name;
        int size;
    } icons[] = {{"icon-192.png", 192}, {"icon-512.png", 512}, {"apple-touch-icon.png", 180}};
    for (const auto& icon : icons) {
        const ArtCanvas canvas = MakeAppIcon(icon.size);
        const std::string path = folder + "/" + icon.name;
        if (!stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, canvas.Pixels().data(),
                            canvas.Width() * 4)) {
            std::fprintf(stderr, "ringfire_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
