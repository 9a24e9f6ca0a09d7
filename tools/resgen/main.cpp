// resgen <outdir>: draws the program's button pictures and icon and writes
// them below <outdir> (pictures/, icon/), the same bytes on every run.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "Dib.h"
#include "Figures.h"
#include "IconFile.h"
#include "common/Exception.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw rtl::Exception("cannot write " + path.string());
}

void Generate(const std::filesystem::path& outDir) {
    using namespace resgen;
    WriteFile(outDir / "pictures" / "BoutonTests.bmp", EncodeBitmapFile(Render(32, 32, CogWheel())));
    WriteFile(outDir / "pictures" / "BoutonFermer.bmp", EncodeBitmapFile(Render(32, 32, PowerSymbol())));
    std::vector<Raster> icon;
    for (int size : {48, 32, 24, 16}) icon.push_back(Render(size, size, NetworkDrive(size)));
    WriteFile(outDir / "icon" / "MAINICON.ico", EncodeIconFile(icon));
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
