/*
 * Scans one XML part front to back and hands it out tag by tag, with names and raw values as views
 * into the bytes being read. basla() comes first, because a byte order mark or declaration left in
 * place makes sonraki() give up. sonraki() then moves one tag per call, and icerik() may take the
 * text of the element just opened together with its end tag. Both can refill the window through
 * doldur_(), which may end the views of the call before. The stack yigin_ checks the nesting and
 * gives the depth. Giving up is an ordinary result and carries no reason.
 */
#include "Altyapi/xml_tarayici.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace altyapi::xlsx {

namespace {

// pugixml's character classes.
inline bool bosluk(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Bytes from 0x80 up count as name characters, so a UTF-8 name passes whole without being decoded.
// The cast matters where char is signed: such a byte would be negative and fail the test.
inline bool ad_basi(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}
inline bool ad_harfi(char c) { return ad_basi(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool hep_bosluk(const char* b, const char* e) {
    for (; b < e; ++b)
        if (!bosluk(*b)) return false;
    return true;
}

// A code point as pugixml's UTF-8 writer puts it (any 32-bit value, no checks).
void utf8_yaz(std::string& h, std::uint32_t c) {
    // The ranges give one to four bytes. For 0x20AC the third branch writes 0xE0|0x02 = E2,
    // 0x80|0x02 = 82 and 0x80|0x2C = AC.
    if (c < 0x80) {
        h += static_cast<char>(c);
    } else if (c < 0x800) {
        h += static_cast<char>(0xC0 | (c >> 6));
        h += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        h += static_cast<char>(0xE0 | (c >> 12));
        h += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        h += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        h += static_cast<char>(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
        h += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        h += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        h += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One reference at `s` ('&') inside [.., e): appends what pugixml makes of it and returns where
// reading goes on. A reference that does not complete stays as written up to where it broke
// off. `sifir` is set for a reference to code 0.
const char* referans(const char* s, const char* e, std::string& h, bool& sifir) {
    // At the end this gives a NUL, which matches no case, digit or letter below. The steps may
    // therefore look ahead freely, and a reference cut off by the end counts as one that does not
    // complete.
    const auto c = [e](const char* p) -> char { return p < e ? *p : '\0'; };
    const char* t = s + 1;
    switch (c(t)) {
    case '#': {
        std::uint32_t kod = 0;
        if (c(t + 1) == 'x') {
            t += 2;
            char ch = c(t);
            // Leaves the switch, not a loop: for "&#x;" the append at the bottom writes "&#x" and
            // reading goes on at the ';'.
            if (ch == ';') break;
            for (;;) {
                // The difference is compared as unsigned, so a byte below '0' wraps to a huge
                // number and one comparison covers both ends of the range. The blank bit folds
                // upper case letters to lower case.
                if (static_cast<unsigned>(ch - '0') <= 9) kod = 16 * kod + static_cast<std::uint32_t>(ch - '0');
                else if (static_cast<unsigned>((ch | ' ') - 'a') <= 5) kod = 16 * kod + static_cast<std::uint32_t>((ch | ' ') - 'a' + 10);
                else if (ch == ';') break;
                else { h.append(s, t); return t; }
                ch = c(++t);
            }
        } else {
            char ch = c(++t);
            if (ch == ';') break;
            for (;;) {
                if (static_cast<unsigned>(ch - '0') <= 9) kod = 10 * kod + static_cast<std::uint32_t>(ch - '0');
                else if (ch == ';') break;
                else { h.append(s, t); return t; }
                ch = c(++t);
            }
        }
        // Code 0 appends nothing; the flag makes xml_metni_coz stop, so a reference puts no NUL
        // into the text.
        if (kod == 0) sifir = true;
        else utf8_yaz(h, kod);
        return t + 1;
    }
    case 'a':
        ++t;
        if (c(t) == 'm') {
            if (c(++t) == 'p' && c(++t) == ';') { h += '&'; return t + 1; }
        } else if (c(t) == 'p') {
            if (c(++t) == 'o' && c(++t) == 's' && c(++t) == ';') { h += '\''; return t + 1; }
        }
        break;
    case 'g':
        if (c(++t) == 't' && c(++t) == ';') { h += '>'; return t + 1; }
        break;
    case 'l':
        if (c(++t) == 't' && c(++t) == ';') { h += '<'; return t + 1; }
        break;
    case 'q':
        if (c(++t) == 'u' && c(++t) == 'o' && c(++t) == 't' && c(++t) == ';') { h += '"'; return t + 1; }
        break;
    default:
        break;
    }
    // `t` stands on the first byte that did not fit. "&amx" appends "&am" and goes on at 'x'; in
    // "&l&gt;" it stops on the second '&', which is then read as a reference of its own.
    h.append(s, t);
    return t;
}

// Calculates in the unsigned type U, where wrapping is defined; `en_az` is the bit pattern of the
// negative limit. No length is given, so the text must end in a byte that is not a digit, such as
// its closing NUL. Text without digits gives 0.
template <typename U>
U tamsayi(const char* s, U en_az, U en_cok) {
    U sonuc = 0;
    while (bosluk(*s)) ++s;
    const bool eksi = *s == '-';
    s += (*s == '+' || *s == '-');
    bool tasma = false;
    if (s[0] == '0' && (s[1] | ' ') == 'x') {
        s += 2;
        while (*s == '0') ++s;  // the length tells the overflow: leading zeros do not count
        const char* bas = s;
        for (;;) {
            if (static_cast<unsigned>(*s - '0') < 10) sonuc = sonuc * 16 + static_cast<U>(*s - '0');
            else if (static_cast<unsigned>((*s | ' ') - 'a') < 6) sonuc = sonuc * 16 + static_cast<U>((*s | ' ') - 'a' + 10);
            else break;
            ++s;
        }
        // A hex digit fills four bits, so 32 bits hold eight of them, and a ninth after the
        // leading zeros is an overflow.
        tasma = static_cast<std::size_t>(s - bas) > sizeof(U) * 2;
    } else {
        while (*s == '0') ++s;
        const char* bas = s;
        for (;;) {
            if (static_cast<unsigned>(*s - '0') < 10) sonuc = sonuc * 10 + static_cast<U>(*s - '0');
            else break;
            ++s;
        }
        const auto basamak = static_cast<std::size_t>(s - bas);
        const std::size_t en_cok_basamak = sizeof(U) == 8 ? 20 : 10;
        const char bas_rakam = sizeof(U) == 8 ? '1' : '4';
        const std::size_t ust_bit = sizeof(U) * 8 - 1;
        // With as many digits as U's largest value has, the first digit and the top bit decide.
        // For 32 bits, 3999999999 fits by its first digit and 4294967295 by its set top bit, while
        // 4294967296 has wrapped to 0 and counts as overflow. The 20 digits of 64 bits work the
        // same way with a first digit of 1.
        tasma = basamak >= en_cok_basamak &&
                !(basamak == en_cok_basamak && (*bas < bas_rakam || (*bas == bas_rakam && (sonuc >> ust_bit))));
    }
    // 0 - en_az is the size of the negative limit, for int 2147483648: "-2147483648" is kept and
    // "-2147483649" becomes the limit. 0 - sonuc is the two's complement pattern that the callers
    // cast to the signed type.
    if (eksi) return (tasma || sonuc > 0 - en_az) ? en_az : 0 - sonuc;
    return (tasma || sonuc > en_cok) ? en_cok : sonuc;
}

} // namespace

// Runs without special bytes go over in one append. What was appended before a reference to code 0
// stays in `h`, which is why nitelik() and icerik() can ignore the false and still give the cut
// text.
bool xml_metni_coz(const char* b, const char* e, std::string& h, bool nitelik) {
    const char* p = b;
    while (p < e) {
        const char* q = p;
        if (nitelik)
            while (q < e && *q != '&' && *q != '\r' && *q != '\n' && *q != '\t') ++q;
        else
            while (q < e && *q != '&' && *q != '\r') ++q;
        h.append(p, q);
        if (q == e) break;
        p = q;
        if (*p == '\r') {
            // CR LF and a lone CR: one LF in text, one blank in an attribute value.
            h += nitelik ? ' ' : '\n';
            ++p;
            if (p < e && *p == '\n') ++p;
        } else if (*p == '&') {
            bool sifir = false;
            p = referans(p, e, h, sifir);
            if (sifir) return false;
        } else {
            h += ' ';
            ++p;
        }
    }
    return true;
}

int xml_int(const char* s) {
    return static_cast<int>(tamsayi<unsigned>(s, static_cast<unsigned>(INT_MIN), INT_MAX));
}

long long xml_llong(const char* s) {
    return static_cast<long long>(
        tamsayi<unsigned long long>(s, static_cast<unsigned long long>(LLONG_MIN), LLONG_MAX));
}

std::string_view XmlTarayici::yerel_ad() const {
    const std::size_t k = ad_.find(':');
    return k == std::string_view::npos ? ad_ : ad_.substr(k + 1);
}

// Values are decoded here and not during the scan, so attributes nobody asks for cost no decoding.
// The byte after the value is its closing quote, which meets xml_metni_coz's need for a readable
// end. When the name is missing, `deger` keeps what it held.
bool XmlTarayici::nitelik(std::string_view ad, std::string& deger) const {
    for (const Nitelik& n : nitelikler_) {
        if (n.ad != ad) continue;
        deger.clear();
        xml_metni_coz(n.deger.data(), n.deger.data() + n.deger.size(), deger, true);
        return true;
    }
    return false;
}

XmlTarayici::XmlTarayici(Kaynak kaynak, std::size_t pencere)
    : p_(nullptr), e_(nullptr), kaynak_(std::move(kaynak)), pencere_(std::max<std::size_t>(pencere, 64)),
      kaynak_bitti_(false) {}

bool XmlTarayici::doldur_() {
    if (!kaynak_) return true;
    if (kaynak_bozuk_) return false;
    // The buffer holds twice pencere_, and a refill waits until less than pencere_ is left. After
    // a full refill more than pencere_ bytes are thus used up before the next move, which copies
    // fewer than that.
    if (kaynak_bitti_ || static_cast<std::size_t>(e_ - p_) >= pencere_) return true;
    // What is left of the window moves to its start; the views into it are of the last call.
    const auto kalan = static_cast<std::size_t>(e_ - p_);
    if (kalan > 0 && p_ != tampon_.data()) std::memmove(tampon_.data(), p_, kalan);
    if (tampon_.size() < 2 * pencere_) tampon_.resize(2 * pencere_);
    std::size_t dolu = kalan;
    while (dolu < tampon_.size()) {
        const long long n = kaynak_(tampon_.data() + dolu, tampon_.size() - dolu);
        // A count above the room offered is a failure too, since e_ would otherwise lie past the
        // buffer.
        if (n < 0 || static_cast<unsigned long long>(n) > tampon_.size() - dolu) {
            kaynak_bozuk_ = true;
            return false;
        }
        if (n == 0) {
            kaynak_bitti_ = true;
            break;
        }
        // The parser ends at a NUL byte: such a part is not read here.
        if (std::memchr(tampon_.data() + dolu, 0, static_cast<std::size_t>(n))) {
            kaynak_bozuk_ = true;
            return false;
        }
        dolu += static_cast<std::size_t>(n);
    }
    // Both pointers are set anew because the resize may have given the buffer another place.
    p_ = tampon_.data();
    e_ = p_ + dolu;
    return true;
}

// The name is moved out before the pop, so that ad_ views a string that outlives its place on the
// stack.
void XmlTarayici::kapat_() {
    kapanan_ = std::move(yigin_.back());
    yigin_.pop_back();
    ad_ = kapanan_;
}

bool XmlTarayici::basla() {
    if (!doldur_()) return false;
    const auto n = static_cast<std::size_t>(e_ - p_);
    // The parser ends at a NUL byte; other encodings are converted by it.
    if (n == 0 || (!kaynak_ && std::memchr(p_, 0, n))) return false;
    // The three-byte UTF-8 mark is skipped. A first byte of 0xFE or 0xFF cannot begin UTF-8 text
    // and is how a UTF-16 mark starts.
    if (n >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF && static_cast<unsigned char>(p_[1]) == 0xBB &&
        static_cast<unsigned char>(p_[2]) == 0xBF)
        p_ += 3;
    else if (static_cast<unsigned char>(p_[0]) >= 0xFE)
        return false;
    if (e_ - p_ >= 6 && std::memcmp(p_, "<?xml", 5) == 0 && (bosluk(p_[5]) || p_[5] == '?')) {
        const std::string_view kalan(p_, static_cast<std::size_t>(e_ - p_));
        const std::size_t son = kalan.find("?>");
        if (son == std::string_view::npos) return false;
        const std::string_view bildirim = kalan.substr(0, son);
        const std::size_t k = bildirim.find("encoding");
        // A declaration without an encoding means UTF-8 by the XML standard. One that is named
        // must be "utf-8", in either letter case.
        if (k != std::string_view::npos) {
            std::size_t i = k + 8;
            while (i < bildirim.size() && bosluk(bildirim[i])) ++i;
            if (i >= bildirim.size() || bildirim[i] != '=') return false;
            ++i;
            while (i < bildirim.size() && bosluk(bildirim[i])) ++i;
            if (i >= bildirim.size() || (bildirim[i] != '"' && bildirim[i] != '\'')) return false;
            const std::size_t bitis = bildirim.find(bildirim[i], i + 1);
            if (bitis == std::string_view::npos) return false;
            const std::string_view kod = bildirim.substr(i + 1, bitis - i - 1);
            if (kod.size() != 5 || (kod[0] | ' ') != 'u' || (kod[1] | ' ') != 't' || (kod[2] | ' ') != 'f' || kod[3] != '-' ||
                kod[4] != '8')
                return false;
        }
        p_ += son + 2;
    }
    return true;
}

// The name must equal the innermost open one, so "</b>" directly inside "<a>" fails. The depth is
// taken before the pop, which gives Kapa the same depth as its Ac.
bool XmlTarayici::bitis_etiketi_() {
    ++p_;  // '/'
    const char* b = p_;
    while (p_ < e_ && ad_harfi(*p_)) ++p_;
    if (yigin_.empty() || std::string_view(b, static_cast<std::size_t>(p_ - b)) != yigin_.back()) return false;
    while (p_ < e_ && bosluk(*p_)) ++p_;
    if (p_ >= e_ || *p_ != '>') return false;
    ++p_;
    derinlik_ = yigin_.size();
    kapat_();
    return true;
}

XmlTarayici::Olay XmlTarayici::sonraki() {
    if (bekleyen_kapa_) {
        bekleyen_kapa_ = false;
        derinlik_ = yigin_.size();
        kapat_();
        return Olay::Kapa;
    }
    if (!doldur_()) return Olay::Vazgec;
    const auto* lt = static_cast<const char*>(std::memchr(p_, '<', static_cast<std::size_t>(e_ - p_)));
    if (!lt) {
        // Having no '<' left is a proper end only when the input is used up, the root was seen and
        // closed, and white space alone remains. A text longer than the window ends up here as
        // well and gives up.
        if (!kaynak_bitti_ || !yigin_.empty() || !kok_var_ || !hep_bosluk(p_, e_)) return Olay::Vazgec;
        p_ = e_;
        return Olay::Son;
    }
    if (yigin_.empty() && !hep_bosluk(p_, lt)) return Olay::Vazgec;
    p_ = lt + 1;
    if (p_ >= e_) return Olay::Vazgec;
    if (*p_ == '/') return bitis_etiketi_() ? Olay::Kapa : Olay::Vazgec;
    if (!ad_basi(*p_)) return Olay::Vazgec;  // <! <? and anything else
    if (yigin_.empty() && kok_var_) return Olay::Vazgec;  // a second root

    const char* b = p_;
    while (p_ < e_ && ad_harfi(*p_)) ++p_;
    ad_ = std::string_view(b, static_cast<std::size_t>(p_ - b));
    nitelikler_.clear();
    kapali_ = false;
    for (;;) {
        if (p_ >= e_) return Olay::Vazgec;
        if (*p_ == '>') {
            ++p_;
            break;
        }
        if (*p_ == '/') {
            if (p_ + 1 >= e_ || p_[1] != '>') return Olay::Vazgec;
            p_ += 2;
            kapali_ = true;
            break;
        }
        if (!bosluk(*p_)) return Olay::Vazgec;
        while (p_ < e_ && bosluk(*p_)) ++p_;
        if (p_ >= e_) return Olay::Vazgec;
        // White space before the end of a tag, as in "<a b='1' />", goes back to the top of the
        // loop, where '>' and '/' are handled.
        if (*p_ == '>' || *p_ == '/') continue;
        if (!ad_basi(*p_)) return Olay::Vazgec;
        const char* nb = p_;
        while (p_ < e_ && ad_harfi(*p_)) ++p_;
        const std::string_view ad(nb, static_cast<std::size_t>(p_ - nb));
        while (p_ < e_ && bosluk(*p_)) ++p_;
        if (p_ >= e_ || *p_ != '=') return Olay::Vazgec;
        ++p_;
        while (p_ < e_ && bosluk(*p_)) ++p_;
        if (p_ >= e_ || (*p_ != '"' && *p_ != '\'')) return Olay::Vazgec;
        const char tirnak = *p_++;
        // The search is for the quote that opened the value, so the other quote, '<' and '>' may
        // stand inside it.
        const auto* son = static_cast<const char*>(std::memchr(p_, tirnak, static_cast<std::size_t>(e_ - p_)));
        if (!son) return Olay::Vazgec;
        nitelikler_.push_back({ad, std::string_view(p_, static_cast<std::size_t>(son - p_))});
        p_ = son + 1;
    }
    kok_var_ = true;
    // The stack keeps a copy of the name, because the window may have moved on by the time the end
    // tag comes.
    yigin_.emplace_back(ad_);
    derinlik_ = yigin_.size();
    bekleyen_kapa_ = kapali_;
    return Olay::Ac;
}

// The text is appended after the end tag has matched, so `hedef` is unchanged when this gives up.
// The refill may end the views of the Ac before it: attributes have to be fetched first.
bool XmlTarayici::icerik(std::string& hedef) {
    if (!doldur_()) return false;
    const auto* lt = static_cast<const char*>(std::memchr(p_, '<', static_cast<std::size_t>(e_ - p_)));
    if (!lt || lt + 1 >= e_ || lt[1] != '/') return false;
    const char* b = p_;
    p_ = lt + 1;
    if (!bitis_etiketi_()) return false;
    if (!hep_bosluk(b, lt)) xml_metni_coz(b, lt, hedef, false);
    return true;
}

} // namespace altyapi::xlsx
