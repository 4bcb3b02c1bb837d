#include "Banka_Aktarim/arsiv.h"
#include "Altyapi/sistem_nedeni.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/parmak_izi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string_view>
#include <istream>
#include <iterator>
#include <streambuf>
#include <mutex>
#include <optional>
#include <numeric>
#include <stdexcept>

namespace banka_aktarim {

using altyapi::ss;

namespace {

using ic::iso;

const char* const ACIKLAMA =
    "Okunan banka ekstrelerinin hareket arşivi. ÜRETİM GİRDİSİ DEĞİLDİR (girdi hâlâ ham ekstre dosyasıdır) — geçmişi "
    "biriktirir ve aynı hareketin iki ekstrede görünmesini yakalar.";

QString iki(double x) { return altyapi::sabit_metin(x, 2); }

// Why the section of account `kod` cannot be carried over whole (it is not an object, or
// its `hareketler` / `kaynaklar` is not a list of objects); empty text when it can.
QString bolum_bicimi(const Json& hesaplar, const std::string& kod) {
    const auto it = hesaplar.find(kod);
    if (it == hesaplar.end()) return {};
    const QString ad = QStringLiteral("'hesaplar' içindeki '%1' bölümü").arg(altyapi::qs(kod));
    if (!it->is_object()) return ad + QStringLiteral(" bir nesne değil");
    for (const char* liste : {"hareketler", "kaynaklar"}) {
        const Json& l = json_al(*it, liste);
        if (l.is_null()) continue;
        if (!l.is_array()) return QStringLiteral("%1: '%2' bir liste değil").arg(ad, QString::fromLatin1(liste));
        for (const Json& r : l)
            if (!r.is_object())
                return QStringLiteral("%1: '%2' listesinde kayıt ({ … }) olmayan öğe var").arg(ad, QString::fromLatin1(liste));
    }
    return {};
}

// The fields of a movement record that the archive's readers use (see arsiv_oku).
bool okunan_alan(const std::string& ad) {
    return ad == "anahtar" || ad == "t" || ad == "tu" || ad == "a" || ad == "k";
}

// A record as the readers see it: one allocation for its five fields instead of the
// parser's doubling table of nine.
void kaydi_sadelestir(Json& r) {
    if (!r.is_object()) return;
    auto& alanlar = r.get_ref<Json::object_t&>();
    Json::object_t sade;
    sade.reserve(5);
    for (auto& [ad, deger] : alanlar)
        if (okunan_alan(ad)) sade.emplace_back(ad, std::move(deger));
    alanlar = std::move(sade);
}
void kayitlari_sadelestir(Json& hesaplar) {
    for (auto it = hesaplar.begin(); it != hesaplar.end(); ++it) {
        if (!it->is_object()) continue;
        const auto h = it->find("hareketler");
        if (h == it->end() || !h->is_array()) continue;
        for (Json& r : *h) kaydi_sadelestir(r);
    }
}

// Reads `hesaplar` of the archive's text straight into the readers' shape: objects are built
// once their members are known (a duplicate key keeps its first place and its last value, as
// the document parser does), the other top-level keys and the unread record fields are passed
// over. Accepts exactly what json_oku accepts; nothing on any failure.
class ArsivOkuyucu : public nlohmann::json_sax<Json> {
public:
    std::optional<Json> sonuc;

    bool null() override { return deger(Json()); }
    bool boolean(bool b) override { return deger(Json(b)); }
    bool number_integer(number_integer_t n) override { return deger(Json(n)); }
    bool number_unsigned(number_unsigned_t n) override { return deger(Json(n)); }
    bool number_float(number_float_t d, const string_t&) override { return deger(Json(d)); }
    bool string(string_t& m) override { return deger(Json(std::move(m))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return ac(true); }
    bool start_array(std::size_t) override { return ac(false); }
    bool key(string_t& ad) override {
        Cerceve& c = yigin_.back();
        c.anahtar = std::move(ad);
        // Under the root only `hesaplar`; in a movement record only the fields read.
        c.atla_sonraki = c.atlaniyor || (yigin_.size() == 1 && c.anahtar != "hesaplar") ||
                         (c.kayit && !okunan_alan(c.anahtar));
        return true;
    }
    bool end_object() override { return kapa(); }
    bool end_array() override { return kapa(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Cerceve {
        bool nesne = false;
        bool atlaniyor = false;     // a value passed over: its contents are not kept
        bool kayit = false;         // a movement record
        bool hareketler = false;    // the records list of an account
        bool atla_sonraki = false;  // the next member's value is passed over
        std::string anahtar;        // the member being read
        std::vector<std::pair<std::string, Json>> uyeler;
        Json dizi = Json::array();
    };
    std::vector<Cerceve> yigin_;

    bool ac(bool nesne) {
        if (yigin_.size() >= std::size_t(altyapi::JSON_DERINLIK_SINIRI)) return false;
        Cerceve c;
        c.nesne = nesne;
        if (!yigin_.empty()) {
            const Cerceve& u = yigin_.back();
            c.atlaniyor = u.atlaniyor || (u.nesne && u.atla_sonraki);
            // root { hesaplar { <code> { hareketler [ { record
            c.hareketler = !nesne && u.nesne && yigin_.size() == 3 && u.anahtar == "hareketler";
            c.kayit = nesne && !u.nesne && u.hareketler;
        }
        yigin_.push_back(std::move(c));
        return true;
    }
    bool kapa() {
        Cerceve c = std::move(yigin_.back());
        yigin_.pop_back();
        if (c.atlaniyor) return deger(Json());
        if (!c.nesne) return deger(std::move(c.dizi));
        Json::object_t alanlar;
        alanlar.reserve(c.uyeler.size());
        for (auto& uye : c.uyeler) {
            std::string& ad = uye.first;
            Json& d = uye.second;
            const auto it = std::find_if(alanlar.begin(), alanlar.end(), [&ad](const auto& e) { return e.first == ad; });
            if (it != alanlar.end()) it->second = std::move(d);
            else alanlar.emplace_back(std::move(ad), std::move(d));
        }
        Json j(Json::value_t::object);
        j.get_ref<Json::object_t&>() = std::move(alanlar);
        return deger(std::move(j));
    }
    // A finished value goes to its container (or is the document).
    bool deger(Json&& d) {
        if (yigin_.empty()) {
            sonuc = std::move(d);
            return true;
        }
        Cerceve& c = yigin_.back();
        if (c.atlaniyor) return true;
        if (!c.nesne) {
            c.dizi.push_back(std::move(d));
        } else if (!c.atla_sonraki) {
            c.uyeler.emplace_back(std::move(c.anahtar), std::move(d));
        }
        return true;
    }
};

// The last archives read or written, newest last. Each is held (`tutulan`) while the cache is
// on; off, only its readers hold it and the cache finds it through `izlenen` while one does.
constexpr qsizetype ONBELLEK_SINIRI = 2;
struct ArsivGirdisi {
    DosyaImzasi imza;
    std::shared_ptr<const Json> tutulan;
    std::weak_ptr<const Json> izlenen;
};
struct ArsivOnbellegi {
    std::mutex m;
    QList<ArsivGirdisi> girdiler;
};
std::atomic<bool> onbellek_acik{true};
ArsivOnbellegi& onbellek() {
    // Never destroyed: at exit the system takes the memory back at once, where freeing a large
    // archive record by record would keep a finished run waiting.
    static ArsivOnbellegi* const o = new ArsivOnbellegi;
    return *o;
}

void onbellege_koy(const DosyaImzasi& imza, std::shared_ptr<const Json> hesaplar) {
    static std::once_flag bayrak;
    std::call_once(bayrak, [] { onbellek_kaydet(QStringLiteral("hareket_arsivi"), &arsiv_onbellegi_dus); });
    auto& o = onbellek();
    std::lock_guard<std::mutex> k(o.m);
    o.girdiler.removeIf([&](const ArsivGirdisi& g) { return g.imza.yol == imza.yol || g.izlenen.expired(); });
    while (o.girdiler.size() >= ONBELLEK_SINIRI) o.girdiler.removeFirst();
    std::weak_ptr<const Json> izlenen = hesaplar;
    o.girdiler.append({imza, onbellek_acik ? std::move(hesaplar) : nullptr, std::move(izlenen)});
}


// An archive entry with its sort keys (day, identity): a kept record or a movement's position.
struct Giris {
    std::string t, anahtar;
    Json* eski = nullptr;
    qsizetype yeni = -1;
};

bool giris_once(const Giris& a, const Giris& b) {
    if (a.t != b.t) return a.t < b.t;
    return a.anahtar < b.anahtar;
}

// Orders the kept records (the first `eski_sayisi`) and the new ones by (day, identity), a
// kept record before a new one with the same keys. The stored records are in that order and
// a statement's movements in day order, so each day's new entries are sorted among themselves
// and the two runs merged; entries that are not so ordered are sorted whole.
void arsiv_sirala(std::vector<Giris>& g, std::size_t eski_sayisi) {
    const auto orta = g.begin() + std::ptrdiff_t(eski_sayisi);
    const bool gunler_sirali =
        std::is_sorted(g.begin(), orta, giris_once) &&
        std::is_sorted(orta, g.end(), [](const Giris& a, const Giris& b) { return a.t < b.t; });
    if (!gunler_sirali) {
        std::stable_sort(g.begin(), g.end(), giris_once);
        return;
    }
    for (auto bas = orta; bas != g.end();) {
        const auto son = std::find_if(bas, g.end(), [&](const Giris& x) { return x.t != bas->t; });
        std::stable_sort(bas, son, giris_once);
        bas = son;
    }
    std::inplace_merge(g.begin(), orta, g.end(), giris_once);
}

// Writes JSON text in pieces, byte for byte as the document writer's one-space indented form
// (strings escaped the same way, numbers in their shortest form); values of any other shape
// go through the document writer itself at their indentation.
class JsonParcaYazici {
public:
    explicit JsonParcaYazici(altyapi::AtomikYazici& dosya) : dosya_(dosya) { tampon_.reserve(PARCA + 4096); }
    ~JsonParcaYazici() { bosalt(); }
    JsonParcaYazici(const JsonParcaYazici&) = delete;
    JsonParcaYazici& operator=(const JsonParcaYazici&) = delete;

    void yaz(std::string_view s) {
        tampon_.append(s);
        if (tampon_.size() >= PARCA) bosalt();
    }
    void girinti(int n) { tampon_.append(std::size_t(n), ' '); }
    void metin(std::string_view s) {
        static const char* const ONALTILI = "0123456789abcdef";
        tampon_.push_back('"');
        for (const char c : s) {
            switch (c) {
            case '"': tampon_.append("\\\""); break;
            case '\\': tampon_.append("\\\\"); break;
            case '\b': tampon_.append("\\b"); break;
            case '\f': tampon_.append("\\f"); break;
            case '\n': tampon_.append("\\n"); break;
            case '\r': tampon_.append("\\r"); break;
            case '\t': tampon_.append("\\t"); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    tampon_.append("\\u00");
                    tampon_.push_back(ONALTILI[(c >> 4) & 0xF]);
                    tampon_.push_back(ONALTILI[c & 0xF]);
                } else {
                    tampon_.push_back(c);
                }
            }
        }
        tampon_.push_back('"');
        if (tampon_.size() >= PARCA) bosalt();
    }
    void sayi(double x) {
        if (!std::isfinite(x)) {
            yaz("null");
            return;
        }
        std::array<char, 64> b{};
        char* son = nlohmann::detail::to_chars(b.data(), b.data() + b.size(), x);
        yaz(std::string_view(b.data(), std::size_t(son - b.data())));
    }
    void deger(const Json& j, unsigned int girinti) {
        nlohmann::detail::serializer<Json> s(nlohmann::detail::output_adapter<char>(tampon_), ' ',
                                             nlohmann::json::error_handler_t::replace);
        s.dump(j, true, false, 1, girinti);
        if (tampon_.size() >= PARCA) bosalt();
    }

private:
    static constexpr std::size_t PARCA = 1 << 16;
    altyapi::AtomikYazici& dosya_;
    std::string tampon_;

    void bosalt() {
        if (!tampon_.empty()) dosya_.yaz(tampon_.data(), qint64(tampon_.size()));
        tampon_.clear();
    }
};

} // namespace

void arsiv_onbellegi_dus() {
    auto& o = onbellek();
    std::lock_guard<std::mutex> k(o.m);
    o.girdiler.clear();
}

void arsiv_onbellegi_kullan(bool kullan) {
    onbellek_acik = kullan;
    if (kullan) return;
    auto& o = onbellek();
    std::lock_guard<std::mutex> k(o.m);
    for (ArsivGirdisi& g : o.girdiler) g.tutulan.reset();
}

QString hareket_arsivi_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(ALT_RAPOR)).filePath(HAREKET_ARSIVI_ADI);
}

namespace {
// An open file as a stream for the JSON parser, read in pieces of 64 KB.
class DosyaAkisi : public std::streambuf {
public:
    explicit DosyaAkisi(QFile& f) : f_(f) {}

protected:
    int_type underflow() override {
        const qint64 n = f_.read(tampon_.data(), qint64(tampon_.size()));
        if (n <= 0) return traits_type::eof();
        setg(tampon_.data(), tampon_.data(), tampon_.data() + n);
        return traits_type::to_int_type(tampon_[0]);
    }

private:
    QFile& f_;
    std::array<char, 1 << 16> tampon_{};
};
} // namespace

std::shared_ptr<const Json> arsiv_oku(const QString& dizin) {
    const QString yol = hareket_arsivi_yolu(dizin);
    const std::optional<DosyaImzasi> imza = _dosya_imzasi(yol);
    if (imza) {
        auto& o = onbellek();
        std::lock_guard<std::mutex> k(o.m);
        for (const ArsivGirdisi& g : o.girdiler)
            if (g.imza == *imza)
                if (std::shared_ptr<const Json> hesaplar = g.izlenen.lock()) return hesaplar;
    }
    auto hesaplar = std::make_shared<Json>(Json::object());
    try {
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly)) {
            // Parsed as it is read, a piece at a time: the file is never held whole beside what
            // is built from it. The parser skips a leading byte order mark itself.
            DosyaAkisi akis(f);
            std::istream girdi(&akis);
            ArsivOkuyucu o;
            if (Json::sax_parse(girdi, &o) && o.sonuc && o.sonuc->is_object()) {
                const auto it = o.sonuc->find("hesaplar");
                if (it != o.sonuc->end() && it->is_object()) *hesaplar = std::move(*it);
            }
        }
    } catch (const std::exception&) {
    }
    if (imza) onbellege_koy(*imza, hesaplar);
    return hesaplar;
}

QString _arsiv_anahtar(const Hareket& h) {
    return QStringList{iso(h.tarih), iki(h.tutar), iki(h.bakiye), iki(h.ek), N(h.aciklama).left(80)}.join(u'|');
}

namespace {

// The accounts of the archive as stored. An unreadable file is kept aside under a dated
// name and the archive starts again; a file of another shape, or a section of this account
// that the rewrite would drop or shorten, counts as unreadable.
Json arsiv_hesaplarini_oku(const QString& yol, const QString& hesap_kodu, const altyapi::Cikti& cikti) {
    Json hesaplar = Json::object();
    if (!QFileInfo::exists(yol)) return hesaplar;
    try {
        Json j = json_oku(yol);
        if (!j.is_object()) bicim_hatasi(yol, BICIM_NESNE_OLMALI);
        Json& h = j["hesaplar"];
        if (!h.is_null() && !h.is_object()) bicim_hatasi(yol, QStringLiteral("'hesaplar' bir nesne değil"));
        if (h.is_object()) hesaplar = std::move(h);
        if (const QString neden = bolum_bicimi(hesaplar, ss(hesap_kodu)); !neden.isEmpty()) bicim_hatasi(yol, neden);
    } catch (const JsonOkumaHatasi& e) {
        if (!e.dosya_yok()) {
            const QString kopya =
                yol + QStringLiteral(".bozuk-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            // Without a kept copy the rewrite would lose the history: leave the old file.
            if (!altyapi::dosya_kopyala(yol, kopya).isEmpty())
                throw std::runtime_error(
                    QStringLiteral("eski arşiv okunamadı (%1) ve %2 adıyla saklanamadı — dosyaya dokunulmadı")
                        .arg(e.ayrinti(), QFileInfo(kopya).fileName())
                        .toStdString());
            cikti(QStringLiteral("  ⚠ hareket arşivi okunamadı (%1) — eski dosya %2 adıyla saklandı, arşiv yeniden "
                                 "başlatılıyor.")
                      .arg(e.ayrinti(), QFileInfo(kopya).fileName()));
        }
    }
    return hesaplar;
}

// One account's section while it is rewritten: the section without its records, the records
// kept from other statements, and every record to write in order (a kept one or a movement
// of this statement).
struct ArsivBolumu {
    Json bolum;
    std::vector<Json> eskiler;
    std::vector<Giris> girisler;
};

// The records kept from other statements, and this statement's movements, each with the
// sort keys (day, identity); the new records are written straight from the movements. A
// movement already archived from another statement is an overlap of the summary.
void kayitlari_birlestir(ArsivBolumu& b, const Json& kaynak_j, const HareketListesi& hareketler, ArsivOzeti& ozet) {
    b.eskiler.reserve(b.bolum["hareketler"].is_array() ? b.bolum["hareketler"].size() : 0);
    QHash<QString, QString> eski_kaynak;
    for (Json& r : b.bolum["hareketler"]) {
        if (!r.is_object() || json_al(r, "k") == kaynak_j) continue;
        const QString a = json_metin(json_al(r, "anahtar"));
        if (!eski_kaynak.contains(a)) eski_kaynak.insert(a, json_metin(json_al(r, "k")));
        b.eskiler.push_back(std::move(r));
    }
    b.bolum["hareketler"] = nullptr;
    b.girisler.reserve(b.eskiler.size() + std::size_t(hareketler.size()));
    for (Json& r : b.eskiler)
        b.girisler.push_back({json_metin(json_al(r, "t")).toStdString(), json_metin(json_al(r, "anahtar")).toStdString(), &r});
    QDate son_gun;
    std::string gun;
    for (qsizetype i = 0; i < hareketler.size(); ++i) {
        const Hareket& h = hareketler[i];
        const QString anahtar = _arsiv_anahtar(h);
        if (i == 0 || h.tarih.date() != son_gun) {
            son_gun = h.tarih.date();
            gun = ss(iso(h.tarih));
        }
        if (const auto it = eski_kaynak.constFind(anahtar); it != eski_kaynak.constEnd())
            ozet.cakismalar.push_back({{"tarih", gun}, {"tutar", altyapi::yuvarla2(h.tutar)},
                                      {"aciklama", ss(h.aciklama.left(100))}, {"onceki_kaynak", ss(*it)}});
        b.girisler.push_back({gun, ss(anahtar), nullptr, i});
    }
    arsiv_sirala(b.girisler, b.eskiler.size());
}

// The section's statements: this one replaces its earlier entry, all ordered by first day;
// the summary's counts and span.
void kaynaklari_guncelle(ArsivBolumu& b, const std::string& kaynak_s, const HareketListesi& hareketler, ArsivOzeti& ozet,
                         const QString& fis) {
    const Json kaynak_j(kaynak_s);
    std::vector<Json> kaynaklar;
    for (Json& k : b.bolum["kaynaklar"])
        if (k.is_object() && json_al(k, "dosya") != kaynak_j) kaynaklar.push_back(std::move(k));
    if (!hareketler.isEmpty()) {
        Json k = {{"dosya", kaynak_s}, {"adet", hareketler.size()}, {"bas", ss(iso(hareketler.first().tarih))},
                  {"bit", ss(iso(hareketler.last().tarih))},
                  {"okundu", ss(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))}};
        if (!fis.isEmpty()) k["fis"] = ss(fis);
        kaynaklar.push_back(std::move(k));
    }
    std::stable_sort(kaynaklar.begin(), kaynaklar.end(), [](const Json& x, const Json& y) {
        return json_metin(json_al(x, "bas")).toStdString() < json_metin(json_al(y, "bas")).toStdString();
    });
    ozet.toplam = int(b.girisler.size());
    ozet.kaynak_sayisi = int(kaynaklar.size());
    if (!b.girisler.empty()) {
        ozet.bas = altyapi::qs(b.girisler.front().t);
        ozet.bit = altyapi::qs(b.girisler.back().t);
    }
    b.bolum["kaynaklar"] = Json(std::move(kaynaklar));
}

// One record of this statement, at the fourth indent level.
void yeni_kaydi_yaz(JsonParcaYazici& y, const Giris& g, const Hareket& h, const std::string& kaynak_s) {
    y.yaz("{\n     \"anahtar\": ");
    y.metin(g.anahtar);
    y.yaz(",\n     \"t\": ");
    y.metin(g.t);
    y.yaz(",\n     \"tu\": ");
    y.sayi(altyapi::yuvarla2(h.tutar));
    y.yaz(",\n     \"b\": ");
    y.sayi(altyapi::yuvarla2(h.bakiye));
    y.yaz(",\n     \"e\": ");
    y.sayi(altyapi::yuvarla2(h.ek));
    y.yaz(",\n     \"a\": ");
    y.metin(ss(h.aciklama.left(200)));
    y.yaz(",\n     \"pi\": ");
    y.metin(ss(parmak_izi(h.aciklama)));
    y.yaz(",\n     \"ti\": ");
    y.metin(ss(h.islem_tipi));
    y.yaz(",\n     \"k\": ");
    y.metin(kaynak_s);
    y.yaz("\n    }");
}

// The rewritten account's section, its records in order.
void bolumu_yaz(JsonParcaYazici& y, const ArsivBolumu& b, const HareketListesi& hareketler, const std::string& kaynak_s) {
    y.yaz("{");
    bool ilk = true;
    for (auto it = b.bolum.begin(); it != b.bolum.end(); ++it) {
        y.yaz(ilk ? "\n" : ",\n");
        ilk = false;
        y.girinti(3);
        y.metin(it.key());
        y.yaz(": ");
        if (it.key() != "hareketler") {
            y.deger(it.value(), 3);
            continue;
        }
        if (b.girisler.empty()) {
            y.yaz("[]");
            continue;
        }
        y.yaz("[");
        bool ilk_kayit = true;
        for (const Giris& g : b.girisler) {
            y.yaz(ilk_kayit ? "\n" : ",\n");
            ilk_kayit = false;
            y.girinti(4);
            if (g.eski) y.deger(*g.eski, 4);
            else yeni_kaydi_yaz(y, g, hareketler[g.yeni], kaynak_s);
        }
        y.yaz("\n   ]");
    }
    y.yaz("\n  }");
}

// The file, as the one-space indented text of {surum, aciklama, hesaplar}, in pieces; the
// account `kod` is written from `b`.
void arsiv_dosyasini_yaz(const QString& yol, const Json& hesaplar, const std::string& kod, const ArsivBolumu& b,
                         const HareketListesi& hareketler, const std::string& kaynak_s) {
    altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
    altyapi::AtomikYazici dosya(yol, QStringLiteral(".tmp"));
    if (!dosya.ac()) throw std::runtime_error(dosya.sonuc().hata.toStdString());
    {
        JsonParcaYazici y(dosya);
        y.yaz("{\n \"surum\": 1,\n \"aciklama\": ");
        y.metin(ACIKLAMA);
        y.yaz(",\n \"hesaplar\": {");
        bool ilk_hesap = true;
        for (auto it = hesaplar.begin(); it != hesaplar.end(); ++it) {
            y.yaz(ilk_hesap ? "\n" : ",\n");
            ilk_hesap = false;
            y.girinti(2);
            y.metin(it.key());
            y.yaz(": ");
            if (it.key() != kod) y.deger(it.value(), 2);
            else bolumu_yaz(y, b, hareketler, kaynak_s);
        }
        y.yaz("\n }\n}\n");
    }
    const altyapi::YazmaSonucu sonuc = dosya.tamamla();
    if (!sonuc) throw std::runtime_error(sonuc.hata.toStdString());
}

// What was just written, in the shape its next reader would parse it into, goes to the
// cache; `hesaplar` and `b` are used up.
void yazilani_onbellege_koy(const QString& yol, Json& hesaplar, const std::string& kod, ArsivBolumu& b,
                            const HareketListesi& hareketler, const std::string& kaynak_s) {
    const std::optional<DosyaImzasi> imza = _dosya_imzasi(yol);
    if (!imza) return;
    Json::array_t okunan_kayitlar;
    okunan_kayitlar.reserve(b.girisler.size());
    for (Giris& g : b.girisler) {
        if (g.eski) {
            kaydi_sadelestir(*g.eski);
            okunan_kayitlar.push_back(std::move(*g.eski));
            continue;
        }
        const Hareket& h = hareketler[g.yeni];
        Json r(Json::value_t::object);
        auto& alanlar = r.get_ref<Json::object_t&>();
        alanlar.reserve(5);
        alanlar.emplace_back("anahtar", std::move(g.anahtar));
        alanlar.emplace_back("t", std::move(g.t));
        alanlar.emplace_back("tu", altyapi::yuvarla2(h.tutar));
        alanlar.emplace_back("a", ss(h.aciklama.left(200)));
        alanlar.emplace_back("k", kaynak_s);
        okunan_kayitlar.push_back(std::move(r));
    }
    b.girisler.clear();
    b.eskiler.clear();
    kayitlari_sadelestir(hesaplar);  // the other accounts
    b.bolum["hareketler"] = Json(std::move(okunan_kayitlar));
    hesaplar[kod] = std::move(b.bolum);
    onbellege_koy(*imza, std::make_shared<Json>(std::move(hesaplar)));
}

} // namespace

ArsivOzeti arsive_ekle(const QString& dizin, const QString& hesap_kodu, const QString& kaynak,
                       const HareketListesi& hareketler, const altyapi::Cikti& cikti, const QString& fis) {
    const QString yol = hareket_arsivi_yolu(dizin);
    Json hesaplar = arsiv_hesaplarini_oku(yol, hesap_kodu, cikti);
    const std::string kod = ss(hesap_kodu);
    // The section is taken out and written in its place among the accounts (a new one last).
    if (!hesaplar.contains(kod)) hesaplar[kod] = nullptr;
    ArsivBolumu b;
    b.bolum = hesaplar[kod].is_object() ? std::move(hesaplar[kod]) : Json::object();
    if (!b.bolum.contains("hareketler")) b.bolum["hareketler"] = Json::array();
    if (!b.bolum.contains("kaynaklar")) b.bolum["kaynaklar"] = Json::array();
    const std::string kaynak_s = ss(kaynak);

    ArsivOzeti ozet;
    kayitlari_birlestir(b, Json(kaynak_s), hareketler, ozet);
    kaynaklari_guncelle(b, kaynak_s, hareketler, ozet, fis);
    arsiv_dosyasini_yaz(yol, hesaplar, kod, b, hareketler, kaynak_s);
    yazilani_onbellege_koy(yol, hesaplar, kod, b, hareketler, kaynak_s);
    return ozet;
}

bool arsiv_hesabini_tasi(const QString& dizin, const QString& eski_kod, const QString& yeni_kod) {
    const QString yol = hareket_arsivi_yolu(dizin);
    if (eski_kod.isEmpty() || yeni_kod.isEmpty() || eski_kod == yeni_kod || !QFileInfo::exists(yol)) return false;
    Json j;
    try {
        j = json_oku(yol);
    } catch (const JsonOkumaHatasi& e) {
        throw std::runtime_error(QStringLiteral("hareket arşivi okunamadı (%1)").arg(e.ayrinti()).toStdString());
    }
    if (!j.is_object()) return false;
    const auto it = j.find("hesaplar");
    if (it == j.end() || !it->is_object()) return false;
    const std::string eski = ss(eski_kod), yeni = ss(yeni_kod);
    if (!it->contains(eski) || it->contains(yeni)) return false;
    Json hesaplar = Json::object();
    for (auto h = it->begin(); h != it->end(); ++h) hesaplar[h.key() == eski ? yeni : h.key()] = std::move(h.value());
    *it = std::move(hesaplar);
    const auto sonuc = altyapi::atomik_yaz(yol, altyapi::json_metni(j, 1), QStringLiteral(".tmp"));
    if (!sonuc) throw std::runtime_error(sonuc.hata.toStdString());
    arsiv_onbellegi_dus();
    return true;
}

Json arsiv_ozeti(const QString& dizin, const QString& hesap_kodu) {
    const std::shared_ptr<const Json> h = arsiv_oku(dizin);
    const Json& b = json_al(*h, ss(hesap_kodu).c_str());
    const Json& r = json_al(b, "hareketler");
    if (!r.is_array() || r.empty()) return Json::object();
    return {{"toplam", r.size()}, {"bas", r.front().value("t", "")}, {"bit", r.back().value("t", "")},
            {"kaynaklar", json_al(b, "kaynaklar")}};
}

} // namespace banka_aktarim
