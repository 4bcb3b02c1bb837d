#pragma once
// A pull scanner over the bytes of one XML part, for the large parts of a workbook (sheets,
// shared strings) that are read once from start to end: no document tree is built.
//
// It reads exactly what pugixml's parse_default reads — entity and character references,
// line ends, text of white space only dropped, white space in attribute values made blanks —
// for the XML that spreadsheet programs write: a UTF-8 part with an optional byte order mark
// and XML declaration, elements, attributes and text. Anything else (a comment, a processing
// instruction after the declaration, CDATA, a DOCTYPE, another encoding, a NUL byte, text
// outside the root, an element inside a text the caller reads) or anything malformed makes
// it give up; the caller then reads the part through pugixml, whose reading stays the
// reference.
//
//   XmlTarayici x(veri.constData(), veri.size());
//   if (!x.basla()) ...give up...
//
// It also reads from a source in pieces (a zip entry being inflated), holding a window of
// the part instead of all of it; a single item (a tag, a text) longer than the window, or a
// source that fails, makes it give up like anything it does not read.
//   for (;;) switch (x.sonraki()) { case XmlTarayici::Olay::Ac: ...; case ...::Son: done; ... }
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace altyapi::xlsx {

class XmlTarayici {
public:
    enum class Olay { Ac, Kapa, Son, Vazgec };

    XmlTarayici(const char* veri, std::size_t boyut) : p_(veri), e_(veri + boyut) {}
    // Fills up to `n` bytes at `hedef`: the count, 0 at the end, below 0 on a failure.
    using Kaynak = std::function<long long(char* hedef, std::size_t n)>;
    // Reads from `kaynak`, keeping at least `pencere` bytes ahead of where it is while the
    // source lasts. The views it hands out (names, attributes) last until its next call.
    explicit XmlTarayici(Kaynak kaynak, std::size_t pencere = std::size_t(1) << 20);

    // Reads the byte order mark and the declaration; false to give up.
    bool basla();
    // The next start tag (Ac), end tag (Kapa), the end of a whole document (Son), or Vazgec.
    // A tag closed in itself (<a/>) gives Ac and then Kapa. Text between tags is passed over.
    Olay sonraki();

    // Of the last Ac or Kapa: the element's depth (1 = root) and names.
    std::size_t derinlik() const { return derinlik_; }
    std::string_view ad() const { return ad_; }
    std::string_view yerel_ad() const;  // after the first ':'
    // Of the last Ac: closed in itself, and the first attribute named exactly `ad` (its
    // value as the parser gives it: references resolved, white space made blanks, cut at a
    // NUL a reference made). False when there is no such attribute.
    bool kendinden_kapali() const { return kapali_; }
    bool nitelik(std::string_view ad, std::string& deger) const;

    // Right after the Ac of an element that is not closed in itself: appends the element's
    // text as the parser gives its first text node (nothing for white space only; cut at a
    // NUL a reference made) and consumes its end tag, which gives no Kapa. False to give up
    // (the element holds an element, a comment or CDATA).
    bool icerik(std::string& hedef);

private:
    struct Nitelik {
        std::string_view ad, deger;
    };
    const char* p_;
    const char* e_;
    Kaynak kaynak_;                        // empty: the whole part is in [p_, e_)
    std::vector<char> tampon_;             // the window of a source
    std::size_t pencere_ = 0;
    bool kaynak_bitti_ = true;             // nothing more will come after e_
    bool kaynak_bozuk_ = false;            // the source failed or gave a NUL byte
    std::vector<std::string> yigin_;       // names of the open elements
    std::string kapanan_;                  // the name of the element just closed
    std::vector<Nitelik> nitelikler_;
    std::string_view ad_;
    std::size_t derinlik_ = 0;
    bool kapali_ = false;
    bool bekleyen_kapa_ = false;
    bool kok_var_ = false;

    bool bitis_etiketi_();  // at '/' after '<'
    bool doldur_();         // tops the window up from the source; false when it failed
    void kapat_();          // the innermost open element closes
};

// Text of [bas, son) as pugixml gives it (see XmlTarayici), appended; `nitelik` for attribute
// values. The byte at `son` must be readable (it is the delimiter of the text). Returns false
// when a reference made a NUL (the text ends there).
bool xml_metni_coz(const char* bas, const char* son, std::string& hedef, bool nitelik);

// An integer attribute as pugixml's as_int / as_llong read it: leading white space, a sign,
// decimal digits or 0x and hex digits, as far as they go; out of range gives the nearest limit.
int xml_int(const char* s);
long long xml_llong(const char* s);

} // namespace altyapi::xlsx
