// The declaration card of the home page, filled from the declaration pool: the latest
// period's approved declarations, their types, the records still missing a file and the
// accrual total. The pool read here is left to the client-accounts card of the same pass.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/para.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/banka/pano.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Fis_Ortak/cerceve.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace cekirdek::beyanname_takip {

using fis_ortak::json_al;
using pano::ModulWidget;

namespace {

const QString ARA = QStringLiteral(" · ");

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(json_al(j, anahtar)); }

QString n(qint64 x) { return QString::number(x); }

using ic::dogru;
using ic::tamsayi;

bool dolu_metin(const Json& j) { return !fis_ortak::json_metin(j).trimmed().isEmpty(); }

// Capitals the Turkish way: i -> İ, ı -> I.
QString buyuk(const QString& s) {
    QString k = s;
    k.replace(u'i', QChar(0x0130));
    return k.toUpper();
}

QString donem_adi(int yil, int ay) {
    if (ay >= 1 && ay <= 12) return AYLAR().at(ay - 1) + u' ' + n(yil);
    return QStringLiteral("%1/%2").arg(yil).arg(ay, 2, 10, QChar(u'0'));
}

// Whether a declaration record's files are all on disk by its record.
bool dosyalari_tam(const Json& k) {
    const Json& dosyalar = json_al(k, "dosyalar");
    if (metin(k, "tur") == SGK) {
        const Json& isyerleri = json_al(dosyalar, "isyerleri");
        if (!isyerleri.is_array() || isyerleri.empty()) return false;
        return std::all_of(isyerleri.begin(), isyerleri.end(), [](const Json& i) {
            return dolu_metin(json_al(i, "tahakkuk")) && dolu_metin(json_al(i, "hizmet"));
        });
    }
    if (!dolu_metin(json_al(dosyalar, "beyanname"))) return false;
    return !tahakkuk_bekleniyor(k) || dolu_metin(json_al(dosyalar, "tahakkuk"));
}

// Fills the card `w` from the pool; without a record of any period it keeps its empty face.
void karti_doldur(const Json& havuz, const QDate& bugun, ModulWidget& w) {
    QList<const Json*> kayitlar;
    const Json& tum = json_al(havuz, "kayitlar");
    if (tum.is_object())
        for (const Json& k : tum) {
            if (!k.is_object()) continue;
            if (dogru(json_al(k, "verilmedi"))) continue;
            if (LISTEDE_YOK().contains(metin(k, "tur"))) continue;
            kayitlar << &k;
        }

    std::optional<std::pair<int, int>> son;
    for (const Json* k : kayitlar) {
        const auto yil = tamsayi(json_al(*k, "yil"));
        const auto ay = tamsayi(json_al(*k, "ay"));
        if (!yil || !ay || *yil == 0 || *ay == 0) continue;
        if (!son || std::make_pair(*yil, *ay) > *son) son = std::make_pair(*yil, *ay);
    }
    QList<const Json*> donemdekiler;
    QString ad;
    if (son) {
        for (const Json* k : kayitlar)
            if (tamsayi(json_al(*k, "yil")) == son->first && tamsayi(json_al(*k, "ay")) == son->second) donemdekiler << k;
        ad = donem_adi(son->first, son->second);
    } else {
        donemdekiler = kayitlar;
        const auto [y, a] = onceki_ay(bugun);
        ad = donem_adi(y, a);
    }
    if (donemdekiler.isEmpty()) return;

    QStringList tur_sirasi;
    std::map<QString, int> tur_sayisi;
    int eksik = 0;
    altyapi::KurusToplami tahakkuk;
    for (const Json* k : donemdekiler) {
        const QString tur = metin(*k, "tur").trimmed();
        if (!tur.isEmpty() && tur_sayisi[tur]++ == 0) tur_sirasi << tur;
        if (!dosyalari_tam(*k)) ++eksik;
        const Json& toplam = json_al(json_al(*k, "tahakkuk"), "toplam");
        if (toplam.is_number() && std::isfinite(toplam.get<double>())) tahakkuk += toplam.get<double>();
    }
    QStringList parcalar;
    for (const QString& tur : tur_sirasi.mid(0, 4)) {
        const QString ilk_kelime = tur_adi(tur).split(u' ', Qt::SkipEmptyParts).value(0, tur);
        parcalar << ilk_kelime + u' ' + n(tur_sayisi[tur]);
    }
    const int toplam = int(donemdekiler.size());
    w.baslik = QStringLiteral("BEYANNAME · %1").arg(buyuk(ad));
    w.deger = QStringLiteral("%1 onaylı beyanname").arg(pano::sayi_metni(toplam));
    w.alt = parcalar.isEmpty() ? ad : parcalar.join(ARA);
    w.etiket = eksik ? QStringLiteral("%1 eksik dosya").arg(eksik) : QStringLiteral("Dosyalar tam ✔");
    w.seviye = eksik ? bekleyen_isler::S_UYARI : bekleyen_isler::S_OK;
    w.oran = double(toplam - eksik) / double(toplam);
    if (tahakkuk.kurus() > 0) {
        w.dipnot = QStringLiteral("Tahakkuk: %1 TL").arg(pano::para_metni(tahakkuk.tl()));
    } else {
        const QString son_alma = metin(havuz, "son_alma").left(16);
        w.dipnot = QStringLiteral("Son alma: %1").arg(son_alma.isEmpty() ? QStringLiteral("—") : son_alma);
    }
    w.ipucu = QStringLiteral("Onaylanmış beyanname ve SGK tahakkuklarının son dönem özeti (Ofis/beyannameler.json). "
                             "Tıklayınca %1 ekranı açılır.")
                  .arg(modul_adlari::BEYANNAME_TAKIBI);
}

void doldur(pano::KartGirdisi& girdi, std::map<QString, ModulWidget>& kartlar) {
    // Left for the client-accounts card of the same pass. A pool that cannot be read is the
    // empty pool (a damaged one copied aside by the schema layer): the card keeps its empty face.
    Json& havuz = girdi.okunanlar.insert_or_assign(DOSYA_ADI, Json::object()).first->second;
    havuz = havuz_oku(havuz_yolu(girdi.kok));
    karti_doldur(havuz, girdi.bugun, kartlar.at(pano::BEYANNAME));
}

} // namespace

void pano_kaynagini_kur() { pano::ofis_kaynagini_ayarla(pano::BEYANNAME, doldur); }

} // namespace cekirdek::beyanname_takip
