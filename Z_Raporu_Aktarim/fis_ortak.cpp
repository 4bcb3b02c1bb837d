/*
 * Reads records and numbers out of loosely typed JSON, divides voucher lines into parts, sums them
 * per voucher and formats and writes the report text. The functions share no state. Unusable input
 * to the JSON readers gives an empty result, while `durdur` and a failed report write throw.
 */
#include "Z_Raporu_Aktarim/fis_ortak.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Banka_Aktarim/cerceve.h"
#include "Banka_Aktarim/ekstre.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace z_raporu_aktarim {

std::optional<double> _sayi(const Json& j) {
    double d = 0;
    if (j.is_number()) {
        d = j.get<double>();
    } else if (j.is_string()) {
        bool tamam = false;
        // The text is read with a decimal point whatever the system language: " 12.5 " gives 12.5,
        // "12,5" gives no value.
        d = altyapi::qs(j.get<std::string>()).trimmed().toDouble(&tamam);
        if (!tamam) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

QString _metin(const Json& j) { return banka_aktarim::json_metin(j); }

const Json& _al(const Json& j, const char* anahtar) { return banka_aktarim::json_al(j, anahtar); }

// Truth goes by type: 0, an empty text and an empty list are false, but the text "0" is true.
bool _dogru_mu(const Json& j) {
    if (j.is_null()) return false;
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0.0;
    if (j.is_string()) return !j.get<std::string>().empty();
    if (j.is_array() || j.is_object()) return !j.empty();
    return true;
}

// A file that cannot be opened, broken JSON and a missing list all give an empty result, so the
// caller cannot tell them from an empty pool. Entries that are not objects are skipped.
QList<Json> havuz_oku(const QString& yol) {
    QList<Json> kayitlar;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return kayitlar;
    QByteArray b = f.readAll();
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    const auto j = altyapi::json_coz(b);
    if (!j || !j->is_object()) return kayitlar;
    const Json& liste = _al(*j, "kayitlar");
    if (!liste.is_array()) return kayitlar;
    for (const Json& k : liste)
        if (k.is_object()) kayitlar.append(k);
    return kayitlar;
}

Plan plan_oku(const QString& dizin) {
    return banka_aktarim::hesap_plani_oku(banka_aktarim::hesap_plani_bul(dizin));
}

bool yaprak_mi(const Plan& plan, const QString& kod) {
    // The dot keeps siblings apart: "100.1" is a parent of "100.1.01" but not of "100.10". A code
    // the plan does not hold also counts as a leaf if nothing lies below it.
    const QString onek = kod + u'.';
    for (const QString& k : plan.kodlar())
        if (k.startsWith(onek)) return false;
    return true;
}

void durdur(const QStringList& satirlar) {
    throw altyapi::MotorDurdu(QStringLiteral("\n") + satirlar.join(u'\n') + QStringLiteral("\n"));
}

// Gives a part number per block and never cuts a block. All zeros mean no split was needed;
// otherwise numbers start at 1. Blocks of 3, 3 and 3 lines with a limit of 6 give 1, 1, 2.
std::vector<int> parcalara_bol(const std::vector<int>& blok_satirlari, int sinir) {
    std::vector<int> parca(blok_satirlari.size(), 0);
    long long toplam = 0;
    for (int n : blok_satirlari) toplam += n;
    if (sinir <= 0 || toplam <= sinir) return parca;
    int no = 1;
    long long eldeki = 0;
    for (size_t i = 0; i < blok_satirlari.size(); ++i) {
        // The first test keeps a block larger than the limit from leaving an empty part before it;
        // such a block gets a part of its own.
        if (eldeki > 0 && eldeki + blok_satirlari[i] > sinir) {
            ++no;
            eldeki = 0;
        }
        parca[i] = no;
        eldeki += blok_satirlari[i];
    }
    return parca;
}

std::vector<FisOzeti> fis_ozetleri(const std::vector<FisSatiri>& satirlar) {
    std::vector<FisOzeti> fisler;
    // Holds positions, not pointers, because `push_back` may move the summaries. The sort below
    // makes the positions stale, so the map must not be used after it.
    std::map<QString, size_t> yer;
    for (const FisSatiri& s : satirlar) {
        auto it = yer.find(s.fis_no);
        if (it == yer.end()) {
            it = yer.emplace(s.fis_no, fisler.size()).first;
            // Date and description come from the voucher's first line; later lines add only to the
            // count and the sums.
            FisOzeti o;
            o.fis_no = s.fis_no;
            o.tarih = s.fis_tarihi;
            o.aciklama = s.fis_aciklama;
            fisler.push_back(o);
        }
        FisOzeti& o = fisler[it->second];
        o.satir += 1;
        o.borc = altyapi::yuvarla2(o.borc + s.borc);
        o.alacak = altyapi::yuvarla2(o.alacak + s.alacak);
    }
    std::stable_sort(fisler.begin(), fisler.end(), [](const FisOzeti& a, const FisOzeti& b) {
        if (a.tarih != b.tarih) return a.tarih < b.tarih;
        // Numbers compare as text, so "10" comes before "9" on the same date.
        return a.fis_no < b.fis_no;
    });
    return fisler;
}

QString sola(const QString& s, int genislik) { return s.size() >= genislik ? s : s.leftJustified(genislik); }
QString saga(const QString& s, int genislik) { return s.size() >= genislik ? s : s.rightJustified(genislik); }

QString g_metni(double x) { return QString::asprintf("%g", x); }

QString tarih_metni(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString ondalik_metni(double x) {
    // Whole numbers keep one decimal, 3 becoming "3.0". The bound keeps the cast within the range
    // of `long long`; other values get the shortest text that reads back as the same number.
    if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 1e16)
        return QString::number(static_cast<long long>(x)) + QStringLiteral(".0");
    char t[64];
    auto r = std::to_chars(t, t + sizeof t, x);
    return QString::fromLatin1(t, int(r.ptr - t));
}

void rapor_dosyasi_yaz(const QString& yol, const QStringList& satirlar) {
    // Lines end in CRLF, the last one included, so an empty list still writes one line break.
    QByteArray icerik = satirlar.join(QStringLiteral("\r\n")).toUtf8();
    icerik.append("\r\n");
    const auto sonuc = altyapi::atomik_yaz(yol, icerik, QStringLiteral(".tmp"));
    if (!sonuc)
        throw std::runtime_error(QString(QStringLiteral("rapor yazılamadı: ") + yol + QStringLiteral(" (") + sonuc.hata + u')').toStdString());
}

} // namespace z_raporu_aktarim
