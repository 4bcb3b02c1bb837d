#include "Altyapi/json_yazici.h"

#include <QStringList>
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace altyapi {


namespace {

// Characters of a line as a reader counts them (code points, not UTF-16 units or bytes).
qsizetype karakter_sayisi(QStringView s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

QStringView sag_kirp(QStringView s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    return s.first(n);
}

QStringView virgulsuz(QStringView s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u',') --n;
    return s.first(n);
}

// Folds every list of text items onto its opening line when the folded line stays within
// `sinir` characters. The opening line ends with "["; the items are the following lines that
// (trimmed, trailing commas removed) begin with a double quote; the line after the last item
// must be "]" or "],". Any other item ends the run before its closing line, so such a list
// never folds.
QString _kisa_listeleri_katla(const QString& metin, int sinir) {
    const QStringList satirlar = metin.split(u'\n');
    QStringList sonuc;
    sonuc.reserve(satirlar.size());
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QString& satir = satirlar[i];
        const QStringView acilis = sag_kirp(satir);
        if (!acilis.endsWith(u'[')) {
            sonuc << satir;
            continue;
        }
        QStringList ogeler;
        qsizetype j = i + 1;
        for (; j < satirlar.size(); ++j) {
            const QStringView oge = virgulsuz(QStringView(satirlar[j]).trimmed());
            if (!oge.startsWith(u'"')) break;
            ogeler << oge.toString();
        }
        if (ogeler.isEmpty() || j >= satirlar.size()) {
            sonuc << satir;
            continue;
        }
        const QStringView kapanis = QStringView(satirlar[j]).trimmed();
        if (kapanis != u"]" && kapanis != u"],") {
            sonuc << satir;
            continue;
        }
        const QString katli = acilis.toString() + ogeler.join(QStringLiteral(", ")) + kapanis.toString();
        if (karakter_sayisi(katli) > sinir) {
            sonuc << satir;
            continue;
        }
        sonuc << katli;
        i = j;
    }
    return sonuc.join(u'\n');
}

// Line and column (1-based, the column in characters) of byte `konum` of `metin`; a place
// past the end stands just after the last character.
void yer_bul(const QByteArray& metin, qsizetype konum, JsonHatasi& h) {
    konum = std::clamp<qsizetype>(konum, 0, metin.size());
    qsizetype satir = 1, sutun = 1;
    for (qsizetype i = 0; i < konum; ++i) {
        const unsigned char c = static_cast<unsigned char>(metin[i]);
        if (c == '\n') {
            ++satir;
            sutun = 1;
        } else if ((c & 0xC0) != 0x80) {  // UTF-8 continuation bytes belong to the character before
            ++sutun;
        }
    }
    h.satir = satir;
    h.sutun = sutun;
}

// Byte position of the first list or object opened deeper than the limit, or -1. Brackets
// inside strings do not count. Cheap enough to run before every parse.
qsizetype derinlik_asimi(const QByteArray& metin) {
    int derinlik = 0;
    bool metinde = false, kacis = false;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const char c = metin[i];
        if (metinde) {
            if (kacis) kacis = false;
            else if (c == '\\') kacis = true;
            else if (c == '"') metinde = false;
            continue;
        }
        switch (c) {
        case '"': metinde = true; break;
        case '[':
        case '{':
            if (++derinlik > JSON_DERINLIK_SINIRI) return i;
            break;
        case ']':
        case '}':
            if (derinlik > 0) --derinlik;
            break;
        default: break;
        }
    }
    return -1;
}

bool bosluk_mu(const QByteArray& metin) {
    for (char c : metin)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// Builds the value the parser reads, as nlohmann's own builder does, but an object's members
// are gathered in a plain list and put into the ordered map once the object ends, in one
// allocation: the ordered map finds a key by walking its members and copies them all when it
// grows, so the library's builder spends time growing with the square of an object's size. A
// repeated key keeps the place of its first appearance and the value of its last, as with the
// library's builder.
class Kurucu {
public:
    explicit Kurucu(Json& kok) : kok_(kok) {}

    bool null() { return koy(Json(nullptr)); }
    bool boolean(bool d) { return koy(Json(d)); }
    bool number_integer(Json::number_integer_t d) { return koy(Json(d)); }
    bool number_unsigned(Json::number_unsigned_t d) { return koy(Json(d)); }
    bool number_float(Json::number_float_t d, const std::string&) { return koy(Json(d)); }
    bool string(std::string& d) { return koy(Json(std::move(d))); }
    bool binary(Json::binary_t& d) { return koy(Json(std::move(d))); }
    bool start_object(std::size_t) {
        yigin_.push_back({true, {}, {}, {}});
        return true;
    }
    bool key(std::string& d) {
        yigin_.back().anahtar = std::move(d);
        return true;
    }
    bool end_object() {
        Kat k = std::move(yigin_.back());
        yigin_.pop_back();
        Json nesne(Json::value_t::object);
        // The ordered map is a list of members underneath, filled here as one.
        auto& harita = static_cast<Json::object_t::Container&>(*nesne.get_ptr<Json::object_t*>());
        harita.reserve(k.uyeler.size());
        // The members placed so far by key, for a key that repeats: a long object looks them up
        // through a hash of the placed keys (the list is reserved, so they stay where they
        // are), a short one walks them.
        std::unordered_map<std::string_view, std::size_t> yer;
        const bool uzun = k.uyeler.size() > 16;
        if (uzun) yer.reserve(k.uyeler.size());
        for (auto& [anahtar, deger] : k.uyeler) {
            std::size_t i = harita.size();
            if (uzun) {
                if (const auto it = yer.find(anahtar); it != yer.end()) i = it->second;
            } else {
                for (std::size_t j = 0; j < harita.size(); ++j)
                    if (harita[j].first == anahtar) {
                        i = j;
                        break;
                    }
            }
            if (i < harita.size()) {
                harita[i].second = std::move(deger);
                continue;
            }
            harita.emplace_back(std::move(anahtar), std::move(deger));
            if (uzun) yer.emplace(harita.back().first, i);
        }
        return koy(std::move(nesne));
    }
    bool start_array(std::size_t) {
        yigin_.push_back({false, Json(Json::value_t::array), {}, {}});
        return true;
    }
    bool end_array() {
        Json liste = std::move(yigin_.back().liste);
        yigin_.pop_back();
        return koy(std::move(liste));
    }
    template <class Hata>
    bool parse_error(std::size_t, const std::string&, const Hata& hata) {
        throw hata;
    }

private:
    // An object or list being read: an object's members in the order read, a list as it grows.
    struct Kat {
        bool nesne;
        Json liste;
        std::vector<std::pair<std::string, Json>> uyeler;
        std::string anahtar;
    };

    bool koy(Json&& d) {
        if (yigin_.empty()) kok_ = std::move(d);
        else if (Kat& k = yigin_.back(); k.nesne) k.uyeler.emplace_back(std::move(k.anahtar), std::move(d));
        else k.liste.get_ptr<Json::array_t*>()->push_back(std::move(d));
        return true;
    }

    Json& kok_;
    std::vector<Kat> yigin_;
};

} // namespace

QByteArray json_metni(const Json& deger, int girinti, bool crlf, bool son_satir_sonu) {
    std::string s = deger.dump(girinti, ' ', false, nlohmann::json::error_handler_t::replace);
    QByteArray b = QByteArray::fromStdString(s);
    if (son_satir_sonu) b.append('\n');
    if (crlf) b.replace("\n", "\r\n");
    return b;
}

QByteArray kural_metni(const Json& deger, bool crlf) {
    const QString metin = QString::fromUtf8(json_metni(deger, 2, false, false));
    QByteArray b = _kisa_listeleri_katla(metin, KATLAMA_SINIRI).toUtf8();
    b.append('\n');
    if (crlf) b.replace("\n", "\r\n");
    return b;
}

QString JsonHatasi::aciklama() const {
    QString ne;
    switch (tur) {
    case Tur::bos: return QStringLiteral("içerik boş, JSON değeri yok");
    case Tur::derin: ne = QStringLiteral("liste/nesne iç içe %1 düzeyden derin").arg(JSON_DERINLIK_SINIRI); break;
    case Tur::yarim: ne = QStringLiteral("metin yarıda bitiyor (kapanmamış parantez ya da tırnak)"); break;
    case Tur::deger: ne = QStringLiteral("okunamayan değer (ör. sınırı aşan bir sayı)"); break;
    case Tur::soz_dizimi: ne = QStringLiteral("söz dizimi hatası"); break;
    }
    if (satir <= 0) return ne;
    return QStringLiteral("satır %1, sütun %2: %3").arg(QString::number(satir), QString::number(sutun), ne);
}

std::optional<Json> json_coz(const QByteArray& metin, JsonHatasi* hata) {
    JsonHatasi h;
    if (const qsizetype asim = derinlik_asimi(metin); asim >= 0) {
        h.tur = JsonHatasi::Tur::derin;
        yer_bul(metin, asim, h);
        if (hata) *hata = h;
        return std::nullopt;
    }
    try {
        Json sonuc;
        Kurucu kurucu(sonuc);
        Json::sax_parse(metin.constData(), metin.constData() + metin.size(), &kurucu);
        return sonuc;
    } catch (const nlohmann::json::parse_error& e) {
        h.teknik = QString::fromUtf8(e.what());
        if (bosluk_mu(metin)) {
            h.tur = JsonHatasi::Tur::bos;
        } else {
            // `byte` counts the characters read, the offending one included.
            const qsizetype konum = qsizetype(e.byte) - 1;
            if (konum >= metin.size()) h.tur = JsonHatasi::Tur::yarim;
            yer_bul(metin, konum, h);
        }
    } catch (const std::exception& e) {
        h.tur = JsonHatasi::Tur::deger;
        h.teknik = QString::fromUtf8(e.what());
    }
    if (hata) *hata = h;
    return std::nullopt;
}

std::optional<Json> json_coz(const QByteArray& metin, QString* hata) {
    JsonHatasi h;
    auto j = json_coz(metin, &h);
    if (!j && hata) *hata = h.aciklama();
    return j;
}

} // namespace altyapi
