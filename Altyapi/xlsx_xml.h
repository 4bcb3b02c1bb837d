#pragma once
// Small pugixml helpers of the XLSX layer: element names without their namespace prefix.
#include <QByteArray>
#include <QString>
#include <cstring>
#include <pugixml.hpp>

namespace altyapi::xlsx {

inline const char* yerel_ad(const char* ad) {
    const char* p = std::strchr(ad, ':');
    return p ? p + 1 : ad;
}
inline bool adi(const pugi::xml_node& n, const char* ad) { return std::strcmp(yerel_ad(n.name()), ad) == 0; }
inline pugi::xml_node cocuk(const pugi::xml_node& n, const char* ad) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && adi(c, ad)) return c;
    return {};
}
inline pugi::xml_attribute nitelik(const pugi::xml_node& n, const char* ad) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(yerel_ad(a.name()), ad) == 0) return a;
    return {};
}
inline QString qmetin(const char* s) { return QString::fromUtf8(s); }

// Text of a <t> or of a string item (<si>/<is>): direct <t> or the runs' <t>, phonetic runs left out.
inline void metin_topla(const pugi::xml_node& n, QByteArray& hedef) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (adi(c, "t")) hedef += c.text().get();
        else if (adi(c, "r")) metin_topla(c, hedef);
    }
}

bool xml_oku(pugi::xml_document& doc, const QByteArray& veri);
QByteArray xml_yaz(const pugi::xml_document& doc);

} // namespace altyapi::xlsx
