/*
 * Supplies the shared groundwork of the engines: path roots, name checks, JSON reading, period
 * selection, output names, file lookup and cache clearing. The period functions work on plain day
 * lists that the header's templates extract from movements, and hand back positions or labels.
 * Names built from a company key or account code pass a check that throws MotorDurdu before a path
 * is returned. The two adjustable paths share one mutex, while the cache registry has its own.
 * Rule values are read through json_al and json_metin, so an absent key becomes empty text.
 */
#include "Fis_Ortak/cerceve.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/sistem.h"
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/yol_korumasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace fis_ortak {

namespace {

// One non-recursive mutex guards both the data root and the layouts path, so code holding it must
// not call KOK() or EKSTRE_DUZEN().
std::mutex& kok_kilidi() {
    static std::mutex m;
    return m;
}

// Hands out a reference to the mutable root, so callers hold kok_kilidi() for as long as they use
// it.
QString& kok_degeri() {
    static QString k = altyapi::program_dizini();
    return k;
}

QString program_yolu(const QString& goreli) {
    return QDir(altyapi::program_dizini()).filePath(goreli);
}

// Zero padding makes text order equal to date order: 5 March 2024 gives "2024-03", which sorts
// before "2024-10".
QString ay_anahtari(const QDate& g) {
    return QStringLiteral("%1-%2").arg(g.year(), 4, 10, QLatin1Char('0')).arg(g.month(), 2, 10, QLatin1Char('0'));
}

QString iso(const QDate& g) { return g.toString(QStringLiteral("yyyy-MM-dd")); }

// The pattern checks the shape and isValid() the calendar: "2024-02-30" matches the pattern but
// still gives nothing.
std::optional<QDate> iso_gun(const QString& s) {
    static const QRegularExpression desen(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = desen.match(s);
    if (!m.hasMatch()) return std::nullopt;
    QDate g(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!g.isValid()) return std::nullopt;
    return g;
}

} // namespace

QString KOK() {
    std::lock_guard<std::mutex> k(kok_kilidi());
    // The return value is copied while the lock is held, so a later KOK_ayarla cannot change it
    // under the caller.
    return kok_degeri();
}

void KOK_ayarla(const QString& kok) {
    std::lock_guard<std::mutex> k(kok_kilidi());
    kok_degeri() = kok;
}

QString SABLON() {
    static const QString s = program_yolu(QStringLiteral("Sablon/fis_aktarim_sablon.xlsx"));
    return s;
}

QString GENEL_KURAL() {
    static const QString s = program_yolu(QStringLiteral("Kurallar/banka_aktarim_genel_kurallar.json"));
    return s;
}

namespace {

// Guarded by kok_kilidi(), like the root.
QString& ekstre_duzen_degeri() {
    static QString s = program_yolu(QStringLiteral("Kurallar/ekstre_duzenleri.json"));
    return s;
}

} // namespace

QString EKSTRE_DUZEN() {
    std::lock_guard<std::mutex> k(kok_kilidi());
    return ekstre_duzen_degeri();
}

void EKSTRE_DUZEN_ayarla(const QString& yol) {
    std::lock_guard<std::mutex> k(kok_kilidi());
    // program_yolu is usable under the lock because it starts from the program folder; going
    // through KOK() would lock the same mutex twice.
    ekstre_duzen_degeri() = yol.isEmpty() ? program_yolu(QStringLiteral("Kurallar/ekstre_duzenleri.json")) : yol;
}

const QStringList& AY_ADLARI() {
    static const QStringList a = {
        QStringLiteral("OCAK"),  QStringLiteral("ŞUBAT"),   QStringLiteral("MART"),    QStringLiteral("NİSAN"),
        QStringLiteral("MAYIS"), QStringLiteral("HAZİRAN"), QStringLiteral("TEMMUZ"),  QStringLiteral("AĞUSTOS"),
        QStringLiteral("EYLÜL"), QStringLiteral("EKİM"),    QStringLiteral("KASIM"),   QStringLiteral("ARALIK")};
    return a;
}

QString guvensiz_firma_cumlesi(const QString& firma) {
    return QStringLiteral("HATA: firma adı geçersiz: '%1' — firma adı boş olamaz, '.' ya da '..' olamaz, "
                          "'/', '\\', ':', denetim ya da yazı yönü karakteri içeremez.")
        .arg(altyapi::gorunur_ad(firma));
}

QString guvensiz_hesap_kodu_cumlesi(const QString& kod) {
    return QStringLiteral("HATA: banka hesap kodu geçersiz: '%1' — kural dosyasında "
                          "banka_hesabi.kod bir hesap kodu olmalı (ör. 102.01.001).")
        .arg(altyapi::gorunur_ad(kod));
}

QString hesap_kodu_denetle(const QString& kod) {
    // Empty passes because it stands for "no account part" in output names.
    if (!kod.isEmpty() && !altyapi::guvenli_ad_mi(kod)) throw altyapi::MotorDurdu(guvensiz_hesap_kodu_cumlesi(kod));
    return kod;
}

QString firma_dizini(const QString& firma) {
    // The root is read afresh here, so a company path follows the latest KOK_ayarla; a path kept
    // from before the change does not.
    const auto yol = altyapi::guvenli_alt_yol(QDir(KOK()).filePath(FIRMALAR), firma);
    if (!yol) throw altyapi::MotorDurdu(guvensiz_firma_cumlesi(firma));
    return *yol;
}

QString cikti_dizini(const QString& dizin, const QString& alt) {
    const QString yol = QDir(dizin).filePath(alt);
    altyapi::klasor_olustur(yol);
    return yol;
}

QString N(const QString& metin) {
    // Letters are folded before upper-casing, since toUpper() alone would keep the Turkish
    // capitals: "Şişli" becomes "Sisli", then "SISLI". Texts to be compared must both go through
    // N.
    QString s = metin;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x00E7: c = u'c'; break;  // ç
        case 0x011F: c = u'g'; break;  // ğ
        case 0x0131: c = u'i'; break;  // ı
        case 0x00F6: c = u'o'; break;  // ö
        case 0x015F: c = u's'; break;  // ş
        case 0x00FC: c = u'u'; break;  // ü
        case 0x00C7: c = u'C'; break;  // Ç
        case 0x011E: c = u'G'; break;  // Ğ
        case 0x0130: c = u'I'; break;  // İ
        case 0x00D6: c = u'O'; break;  // Ö
        case 0x015E: c = u'S'; break;  // Ş
        case 0x00DC: c = u'U'; break;  // Ü
        case 0x00E2: c = u'a'; break;  // â
        case 0x00EE: c = u'i'; break;  // î
        default: break;
        }
    }
    return s.toUpper();
}

void hucre_formul_koru(altyapi::XlsxDuzenleyici& kitap, int sayfa, int satir, int sutun,
                       const altyapi::HucreDegeri& deger) {
    // The text is read only after metin_mi() holds; numbers and text without a leading "=" leave
    // the cell untouched.
    if (!deger.metin_mi() || !deger.metin().startsWith(u'=')) return;
    kitap.tirnak_oneki_ver(sayfa, satir, sutun);
}

QString json_metin(const Json& j) {
    if (j.is_null()) return {};
    if (j.is_string()) return altyapi::qs(j.get<std::string>());
    if (j.is_boolean()) return j.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (j.is_number_integer()) return QString::number(j.get<long long>());
    if (j.is_number_unsigned()) return QString::number(j.get<unsigned long long>());
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Whole doubles keep a ".0" so they stay distinct from integers: 120.0 gives "120.0",
        // whereas the integer 120 gives "120". The 1e16 limit keeps the cast within long long;
        // larger values take the shortest form below.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e16)
            return QString::number(static_cast<long long>(d)) + QStringLiteral(".0");
        char t[64];
        auto r = std::to_chars(t, t + sizeof t, d);
        // to_chars writes no terminating zero, so the length comes from the returned end pointer.
        return QString::fromLatin1(t, int(r.ptr - t));
    }
    // Lists and objects come back as their JSON text.
    return altyapi::qs(j.dump());
}

// Returns a reference into `j`, or to a shared null that lives as long as the program. Calls can
// therefore be nested without checks between them, but `j` must outlive the result.
const Json& json_al(const Json& j, const char* anahtar) {
    static const Json bos;
    if (!j.is_object()) return bos;
    auto it = j.find(anahtar);
    return it == j.end() ? bos : *it;
}

// `eksik` picks the sentence in what(). For a missing file the detail is left out of that
// sentence, though ayrinti() still returns it.
JsonOkumaHatasi::JsonOkumaHatasi(const QString& yol, const QString& ayrinti, bool eksik, const QString& teknik)
    : std::runtime_error((eksik ? QStringLiteral("HATA: dosya bulunamadı: %1").arg(yol)
                                : QStringLiteral("HATA: JSON dosyası okunamadı: %1 (%2)").arg(yol, ayrinti))
                             .toStdString()),
      yol_(yol), ayrinti_(ayrinti), teknik_(teknik), eksik_(eksik) {}

void bicim_hatasi(const QString& yol, const QString& neden) {
    // The flag is false, so dosya_yok() tells callers that the file exists and must not be treated
    // as absent.
    throw JsonOkumaHatasi(yol, QStringLiteral("JSON olarak okunuyor ama beklenen biçimde değil: %1").arg(neden), false);
}

QString bicim_liste_degil(const QString& anahtar) { return QStringLiteral("'%1' bir liste değil").arg(anahtar); }

bool kural_anahtari(const Json& j, bool varsayilan) {
    if (j.is_null()) return varsayilan;
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0;
    // Text is judged by emptiness alone, so "0" and "false" both count as on, while the number 0
    // is off.
    if (j.is_string()) return !j.get<std::string>().empty();
    return !j.empty();
}

// Works on a copy, so neither input changes. {"a":{"x":1,"y":2}} merged with {"a":{"y":3}} gives
// {"a":{"x":1,"y":3}}. A list or a null in `hesap` replaces the general value whole; a non-object
// `genel` counts as an empty object.
Json derin_birlestir(const Json& genel, const Json& hesap) {
    Json sonuc = genel.is_object() ? genel : Json::object();
    if (!hesap.is_object()) return sonuc;
    for (auto it = hesap.begin(); it != hesap.end(); ++it) {
        auto var = sonuc.find(it.key());
        if (var != sonuc.end() && var->is_object() && it.value().is_object())
            *var = derin_birlestir(*var, it.value());
        else
            sonuc[it.key()] = it.value();
    }
    return sonuc;
}

Json json_oku(const QString& yol) {
    QFile f(yol);
    // Absence is reported separately from the failures below, so a caller can tell a file not yet
    // written from one that is damaged.
    if (!f.exists()) throw JsonOkumaHatasi(yol, QStringLiteral("dosya yok"), true);
    if (!f.open(QIODevice::ReadOnly)) throw JsonOkumaHatasi(yol, f.errorString(), false);
    QByteArray b = f.readAll();
    // The three mark bytes are dropped first, so the parser never sees them.
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    altyapi::JsonHatasi hata;
    auto j = altyapi::json_coz(b, &hata);
    if (!j) throw JsonOkumaHatasi(yol, hata.aciklama(), false, hata.teknik);
    return std::move(*j);
}

std::optional<QDate> _gun(const QDateTime& t) {
    if (!t.isValid()) return std::nullopt;
    return t.date();
}

std::optional<QDate> _gun(const QDate& t) {
    if (!t.isValid()) return std::nullopt;
    return t;
}

// Cutting to 10 characters drops a time part: "2024-03-05T10:30" gives 5 March 2024, while
// "5.3.2024" gives nothing.
std::optional<QDate> _gun(const QString& t) { return iso_gun(t.left(10)); }

std::optional<QDate> _gun(const QVariant& t) {
    switch (t.typeId()) {
    case QMetaType::QDateTime: return _gun(t.toDateTime());
    case QMetaType::QDate: return _gun(t.toDate());
    case QMetaType::QString: return _gun(t.toString());
    // Other types, numbers included, give no day; nothing is converted by guesswork.
    default: return std::nullopt;
    }
}

std::optional<QDate> _gun(const Json& t) {
    if (!t.is_string()) return std::nullopt;
    return _gun(altyapi::qs(t.get<std::string>()));
}

// Returns ascending indexes into `gunler`. A day must meet both criteria when both are set: with
// month "2024-03" and `bas` 2024-03-10, 5 March fails the range and 2 April fails the month.
// `degismedi` may be null.
QList<int> aralik_kalanlar(const GunListesi& gunler, const Json& ayarlar, bool* degismedi) {
    QSet<QString> aylar;
    const Json& da = json_al(ayarlar, "donem_aylari");
    if (da.is_array()) {
        for (const Json& a : da) {
            const QString s = json_metin(a).trimmed();
            if (!s.isEmpty()) aylar.insert(s);
        }
    }
    const Json& ta = json_al(ayarlar, "tarih_araligi");
    const QString bas = json_metin(json_al(ta, "bas")).trimmed();
    const QString bit = json_metin(json_al(ta, "bit")).trimmed();
    QList<int> kalan;
    // With no criterion set, undated entries are kept as well, and the flag lets
    // tarih_araligi_uygula return its list unfiltered.
    if (aylar.isEmpty() && bas.isEmpty() && bit.isEmpty()) {
        if (degismedi) *degismedi = true;
        for (int i = 0; i < gunler.size(); ++i) kalan.append(i);
        return kalan;
    }
    if (degismedi) *degismedi = false;
    // A malformed bound stops the engine; ignoring it would silently widen the period.
    auto gun_oku = [](const QString& s, const char* ad) -> QDate {
        const auto g = iso_gun(s);
        if (!g)
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: ayarlar.tarih_araligi.%1 tarihi geçersiz: %2 (YYYY-AA-GG olmalı)")
                    .arg(QLatin1String(ad), s));
        return *g;
    };
    // A missing bound leaves that side open. Both ends are inclusive, and a start later than the
    // end keeps nothing.
    const QDate alt = bas.isEmpty() ? QDate(1, 1, 1) : gun_oku(bas, "bas");
    const QDate ust = bit.isEmpty() ? QDate(9999, 12, 31) : gun_oku(bit, "bit");
    for (int i = 0; i < gunler.size(); ++i) {
        const auto& g = gunler.at(i);
        // Once a criterion is active, an entry without a day is dropped, because it cannot be
        // placed in the period.
        if (!g || *g < alt || *g > ust) continue;
        if (!aylar.isEmpty() && !aylar.contains(ay_anahtari(*g))) continue;
        kalan.append(i);
    }
    return kalan;
}

bool gunlerde_donem_kismi_mi(const GunListesi& ham, const GunListesi& kalan) {
    // Equal sizes mean that nothing was dropped, so no month can have been cut.
    if (ham.isEmpty() || kalan.isEmpty() || ham.size() == kalan.size()) return false;
    QList<QDate> h, k;
    for (const auto& g : ham) if (g) h.append(*g);
    for (const auto& g : kalan) if (g) k.append(*g);
    if (h.isEmpty() || k.isEmpty()) return false;
    const QDate ilk = *std::min_element(k.begin(), k.end());
    const QDate son = *std::max_element(k.begin(), k.end());
    // Only days in the first or last kept month count. If 10 to 31 March are kept and `ham` also
    // holds 5 March, the result is true; if all of March is kept and only February dropped, it is
    // false.
    for (const QDate& g : h) {
        if (g.year() == ilk.year() && g.month() == ilk.month() && g < ilk) return true;
        if (g.year() == son.year() && g.month() == son.month() && g > son) return true;
    }
    return false;
}

// Input order is irrelevant, as only the earliest and latest day matter. Days from 10 to 20 March
// 2024 give "2024-03-10_2024-03-20" when partial and "2024-03" otherwise; January to March gives
// "2024-01_2024-03". An unset `kismi` means the month form.
QString gunlerin_donem_etiketi(const GunListesi& gunler, std::optional<bool> kismi) {
    QList<QDate> g;
    for (const auto& x : gunler) if (x) g.append(*x);
    if (g.isEmpty()) return {};
    const QDate ilk = *std::min_element(g.begin(), g.end());
    const QDate son = *std::max_element(g.begin(), g.end());
    if (kismi.value_or(false)) {
        if (ilk == son) return iso(ilk);
        return iso(ilk) + u'_' + iso(son);
    }
    const QString a = ay_anahtari(ilk), b = ay_anahtari(son);
    return a == b ? a : a + u'_' + b;
}

QString donem_etiketi(const QList<QDate>& tarihler) {
    GunListesi gunler;
    gunler.reserve(tarihler.size());
    // _gun turns an invalid date into an empty entry, which the label function passes over.
    for (const QDate& g : tarihler) gunler.append(_gun(g));
    return gunlerin_donem_etiketi(gunler, false);
}

QList<QPair<QString, int>> gunlerin_aylari(const GunListesi& gunler) {
    // QMap iterates in key order, and the padded month keys make that chronological.
    QMap<QString, int> sayac;
    for (const auto& g : gunler) if (g) ++sayac[ay_anahtari(*g)];
    QList<QPair<QString, int>> sonuc;
    for (auto it = sayac.cbegin(); it != sayac.cend(); ++it) sonuc.append({it.key(), it.value()});
    return sonuc;
}

QString cikti_adi(const QString& firma, const QString& taban, const QString& uzanti, const QString& donem,
                  const QString& hesap) {
    // The account code is checked on its own first, so a bad code gets its own sentence; a failure
    // of the finished name is reported against the company.
    hesap_kodu_denetle(hesap);
    QString ad = firma + u'_' + taban;
    if (!donem.isEmpty()) ad += u'_' + donem;
    // The double separator sets the account apart from the period:
    // "ABC_banka_aktarim_2024-03__102.01.002.xlsx".
    if (!hesap.isEmpty()) ad += HESAP_AYRACI + hesap;
    ad += u'.' + uzanti;
    if (!altyapi::guvenli_ad_mi(ad)) throw altyapi::MotorDurdu(guvensiz_firma_cumlesi(firma));
    return ad;
}

// The suffix only decides whether the account appears in the name; what is returned is the account
// code, not the suffix.
QString cikti_hesap_eki(const Json& kural) {
    const QString ek = json_metin(json_al(json_al(kural, "ayarlar"), "fis_eki"));
    if (ek.trimmed().isEmpty()) return {};
    return hesap_kodu_denetle(json_metin(json_al(json_al(kural, "banka_hesabi"), "kod")));
}

// Returns the message instead of throwing, so the caller must stop when it is not empty. An
// account not in the list, or the main one, gives empty text.
QString fis_eki_dogrula(const QList<BankaHesabi>& hesaplar, const QString& hesap_kodu, const Json& kural) {
    const BankaHesabi* hesap = nullptr;
    for (const BankaHesabi& h : hesaplar) {
        if (h.kod == hesap_kodu) { hesap = &h; break; }
    }
    if (!hesap || hesap->ana) return {};
    if (!json_metin(json_al(json_al(kural, "ayarlar"), "fis_eki")).trimmed().isEmpty()) return {};
    // The sample suffix is the last code segment without leading zeros: "102.01.002" gives "002",
    // then "2". A code without a dot is taken whole, since lastIndexOf gives -1; a segment of
    // zeros only falls back to the full code.
    QString ornek = hesap_kodu.mid(hesap_kodu.lastIndexOf(u'.') + 1);
    while (ornek.startsWith(u'0')) ornek.remove(0, 1);
    if (ornek.isEmpty()) ornek = hesap_kodu;
    // Ten spaces match the width of "  Neden : ", aligning the continuation lines.
    const QString on(10, u' ');
    QStringList s;
    s << QStringLiteral("HATA: bu EK banka hesabının fiş no eki boş — üretim durduruldu.")
      << QStringLiteral("  Hesap : ") + hesap_kodu + QStringLiteral("  ") + hesap->banka
      << QStringLiteral("  Neden : eksiz üretilirse çıktı ANA hesabın dosyasının üstüne yazar (o fiş kaybolur),")
      << on + QStringLiteral("fiş ve evrak numaraları da ana hesapla çakışır.")
      << QStringLiteral("  Çözüm : Banka satırındaki 'Düzenle' penceresinde 'Fiş no eki' alanını doldurun (ör. ") +
             ornek + QStringLiteral(").")
      << on + QStringLiteral("'1' KULLANILAMAZ (POS fişi banka fiş no'suna zaten -1 ekliyor) ve her hesabın eki "
                             "benzersiz olmalı.");
    return s.join(u'\n');
}

QString aktarim_xlsx_yolu(const QString& dizin, const QString& firma, const QString& donem, const QString& hesap) {
    const QDir rapor(QDir(dizin).filePath(ALT_RAPOR));
    const QString taban = QStringLiteral("banka_aktarim"), uz = QStringLiteral("xlsx");
    // Order is preference: the name with the period, then the one without, both in the report
    // folder. The company folder itself is tried only when no account is given, so an extra
    // account is never answered with the main account's file.
    QStringList adaylar;
    if (!donem.isEmpty()) adaylar << rapor.filePath(cikti_adi(firma, taban, uz, donem, hesap));
    adaylar << rapor.filePath(cikti_adi(firma, taban, uz, {}, hesap));
    if (hesap.isEmpty()) adaylar << QDir(dizin).filePath(cikti_adi(firma, taban, uz));
    for (const QString& a : adaylar)
        if (QFileInfo::exists(a)) return a;
    // When nothing exists the preferred path is still returned, so the caller must handle a
    // missing file. The list cannot be empty, because the name without a period is always added.
    return adaylar.first();
}

QStringList klasordeki_dosyalar(const QString& klasor) {
    QStringList sonuc;
    QDir d(klasor);
    if (!d.exists())
        return sonuc;
    const QFileInfoList l = d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : l)
        sonuc << d.filePath(fi.fileName());
    return sonuc;
}

std::optional<QString> son_yol(QStringList l) {
    if (l.isEmpty())
        return std::nullopt;
    // Plain text order, not date or number order: "ekstre_9.xlsx" comes after "ekstre_10.xlsx".
    // Full paths are compared, so with several folders the folder part decides first.
    std::sort(l.begin(), l.end());
    return l.last();
}

bool uzanti_mi(const QString& yol, const char* uzanti) {
    return QFileInfo(yol).fileName().endsWith(QLatin1String(uzanti), Qt::CaseInsensitive);
}

bool kilit_dosyasi_mi(const QString& yol) { return QFileInfo(yol).fileName().startsWith(QLatin1String("~$")); }

QString duz_dosya_degil_cumlesi(const QString& yol) {
    return QStringLiteral("HATA: %1 okunabilir bir dosya değil (klasör, kırık kısayol ya da adlandırılmış boru gibi "
                          "özel bir girdi) — okunmadı. Onu klasörden kaldırıp yerine asıl dosyayı koyun.")
        .arg(altyapi::gorunur_ad(QDir::toNativeSeparators(yol)));
}

QString duz_dosya_sart(const QString& yol) {
    if (!altyapi::duz_dosya_mi(yol)) throw altyapi::MotorDurdu(duz_dosya_degil_cumlesi(yol));
    return yol;
}

// Uses the error_code overloads, so a file that vanishes between two steps gives nothing instead
// of an exception. The path is made absolute so that relative and absolute spellings can share one
// cache key.
std::optional<DosyaImzasi> _dosya_imzasi(const QString& yol) {
    namespace fs = std::filesystem;
    std::error_code hata;
    const fs::path p = fs::absolute(fs::path(yol.toStdU16String()), hata);
    if (hata) return std::nullopt;
    const auto durum = fs::status(p, hata);
    if (hata || !fs::is_regular_file(durum)) return std::nullopt;
    const auto zaman = fs::last_write_time(p, hata);
    if (hata) return std::nullopt;
    const auto boyut = fs::file_size(p, hata);
    if (hata) return std::nullopt;
    // The count runs from the file clock's own epoch, so it serves for comparing signatures, not
    // for display as a date.
    const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(zaman.time_since_epoch()).count();
    return DosyaImzasi{QString::fromStdU16String(p.u16string()), ns, qint64(boyut)};
}

namespace {

// `m` guards the map; it is held only while the map is read or changed.
struct OnbellekKaydi {
    std::mutex m;
    QMap<QString, std::function<void()>> dusuruculer;
};
OnbellekKaydi& onbellek_kaydi() {
    static OnbellekKaydi k;
    return k;
}

} // namespace

void onbellek_kaydet(const QString& anahtar, std::function<void()> dusur) {
    auto& k = onbellek_kaydi();
    std::lock_guard<std::mutex> kilit(k.m);
    // The first function registered under a key stays; a later one is ignored, so two different
    // caches need different keys.
    if (!k.dusuruculer.contains(anahtar)) k.dusuruculer.insert(anahtar, std::move(dusur));
}

void onbellekleri_dus() {
    // The functions are copied under the lock and run after it is released, so one of them may
    // call onbellek_kaydet without deadlock. Whatever they capture must still be alive then. A
    // cache registered during the run is not emptied by it.
    QList<std::function<void()>> l;
    {
        auto& k = onbellek_kaydi();
        std::lock_guard<std::mutex> kilit(k.m);
        l = k.dusuruculer.values();
    }
    for (const auto& f : l) f();
}

} // namespace fis_ortak
