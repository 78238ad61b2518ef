// Channel lists of a given size for the readers' benchmarks: a Neutrino services.xml and
// a lamedb (version 4) of as many bytes, with the same kind of content (satellites with
// transponders, 20 services a transponder, PIDs, names).
#pragma once

#include <cstdio>
#include <string>

// A services.xml of at least `bytes` bytes.
inline std::string BigServicesXml(size_t bytes) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zapit api=\"4\">\n";
    text.reserve(bytes + 4096);
    char line[200];
    for (unsigned sat = 0; text.size() < bytes; ++sat) {
        std::snprintf(line, sizeof line, "\t<sat name=\"Satellite %u\" position=\"%u\">\n", sat,
                      (sat * 7) % 1800);
        text += line;
        for (unsigned tp = 0; tp < 400 && text.size() < bytes; ++tp) {
            std::snprintf(
                line, sizeof line,
                "\t\t<TS id=\"%04x\" on=\"0001\" frq=\"%u\" sr=\"27500000\" pol=\"%u\">\n", tp,
                10700000 + tp * 4000, tp % 2);
            text += line;
            for (unsigned s = 0; s < 20; ++s) {
                std::snprintf(line, sizeof line,
                              "\t\t\t<S i=\"%04x\" n=\"Service %u-%u\" t=\"%x\" s=\"%u\" v=\"%x\" "
                              "a=\"%x\" p=\"%x\" vt=\"1\"/>\n",
                              tp * 32 + s, tp, s, s % 7 == 6 ? 2u : 25u, s % 5 == 0 ? 1u : 0u,
                              100 + s, 200 + s, 100 + s);
                text += line;
            }
            text += "\t\t</TS>\n";
        }
        text += "\t</sat>\n";
    }
    return text + "</zapit>\n";
}

// A lamedb of at least `bytes` bytes.
inline std::string BigLamedb(size_t bytes) {
    std::string tps = "eDVB services /4/\ntransponders\n", services = "services\n";
    services.reserve(bytes + 4096);
    char line[200];
    for (unsigned k = 0; tps.size() + services.size() < bytes; ++k) {
        const unsigned sat = k / 400, tp = k % 400;
        const unsigned ns = ((sat * 7) % 1800) << 16;
        std::snprintf(line, sizeof line, "%08x:%04x:0001\n\ts %u:27500000:%u:2:%u:2:0\n/\n", ns, tp,
                      10700000 + tp * 4000, tp % 2, (sat * 7) % 1800);
        tps += line;
        for (unsigned s = 0; s < 20; ++s) {
            std::snprintf(line, sizeof line,
                          "%04x:%08x:%04x:0001:%u:0\nService %u-%u\np:Provider,c:00%04x,"
                          "c:01%04x,c:03%04x%s\n",
                          tp * 32 + s, ns, tp, s % 7 == 6 ? 2u : 25u, tp, s, 100 + s, 200 + s,
                          100 + s, s % 5 == 0 ? ",C:0100" : "");
            services += line;
        }
    }
    return tps + "end\n" + services + "end\n";
}
