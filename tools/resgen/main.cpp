// resgen <outdir>: draws the program's button pictures and icon and writes
// them below <outdir> (pictures/, icon/), the same bytes on every run.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Dib.h"
#include "Figures.h"
#include "IconFile.h"
#include "Packer.h"
#include "common/Exception.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw rtl::Exception("cannot write " + path.string());
}

// The button pictures' sides: 100, 125, 150 and 200 % of 32 pixels. The
// program's GlyphSizes.h names the same.
constexpr int kButtonSides[] = {32, 40, 48, 64};

// The picture of that side: the 32-pixel one a bitmap file under the plain
// name, the others packed (ui/PackedBytes.h), a third of their size or less.
void WritePicture(const std::filesystem::path& folder, const char* button, int side, const resgen::Figure& figure) {
    const auto file = resgen::EncodeBitmapFile(resgen::Render(side, side, resgen::AtSide(figure, side)));
    if (side == 32)
        WriteFile(folder / (std::string(button) + ".bmp"), file);
    else
        WriteFile(folder / (std::string(button) + "_" + std::to_string(side) + ".bmp.packed"), resgen::PackBytes(file));
}

void Generate(const std::filesystem::path& outDir) {
    using namespace resgen;
    for (const int side : kButtonSides) {
        WritePicture(outDir / "pictures", "BoutonTests", side, CogWheel());
        WritePicture(outDir / "pictures", "BoutonFermer", side, PowerSymbol());
    }
    // The 256-colour images for the screens of old, which are at 100 %; at
    // 32 bits also the 64-pixel image, the big icon at 200 %. The system
    // makes the sizes between from the next larger (TApplication).
    std::vector<Raster> paletted, full;
    for (int size : {48, 32, 24, 16}) paletted.push_back(Render(size, size, NetworkDrive(size)));
    for (int size : {64, 48, 32, 24, 16}) full.push_back(Render(size, size, NetworkDrive(size)));
    WriteFile(outDir / "icon" / "MAINICON.ico", EncodeIconFile(paletted, full));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: resgen <outdir>\n";
        return 2;
    }
    try {
        Generate(argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "resgen: " << e.what() << '\n';
        return 1;
    }
}
