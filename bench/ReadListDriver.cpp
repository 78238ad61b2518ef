// qm72tr-read-list: reads one list and says what it holds, for measuring a reader's
// memory from outside (/usr/bin/time -v qm72tr-read-list FILE). "make FOLDER MB" writes a
// services.xml and a lamedb of MB megabytes each into FOLDER.
#include "BigLists.h"
#include "uTransponderList.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "make") {
        const size_t bytes = size_t(std::atoi(argv[3])) << 20;
        std::ofstream(std::string(argv[2]) + "/services.xml", std::ios::binary)
            << BigServicesXml(bytes);
        std::ofstream(std::string(argv[2]) + "/lamedb", std::ios::binary) << BigLamedb(bytes);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm72tr-read-list FILE | make FOLDER MB\n");
        return 2;
    }
    const TListReadResult read = ReadListFile(argv[1], std::nullopt);
    if (!read.Ok()) {
        std::fprintf(stderr, "%s\n", ListErrorText(read.Error).c_str());
        return 2;
    }
    size_t transponders = 0;
    for (const TSourceSatellite& s : read.List.Satellites)
        transponders += s.Transponders.size();
    std::printf("%zu satellites, %zu transponders, %zu services\n", read.List.Satellites.size(),
                transponders, read.List.Services.size());
    return 0;
}
