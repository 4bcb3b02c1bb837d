// Where the company already holds a movement: one identity looked up over the archives of all
// its bank accounts, for every road that books or takes a statement (the bank run, the upload,
// the bulk load, the audit), and over the statements standing uploaded on its other accounts.
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/kurallar.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>

namespace banka_aktarim {

namespace {

// The voucher workbook of each statement file of one account section, and whether it is
// still in Fis_Raporu ("" when the source entry records none).
QHash<QString, std::pair<QString, bool>> kaynak_fisleri(const Json& bolum, const QDir& rapor) {
    QHash<QString, std::pair<QString, bool>> f;
    const Json& kaynaklar = json_al(bolum, "kaynaklar");
    if (!kaynaklar.is_array()) return f;
    for (const Json& k : kaynaklar) {
        if (!k.is_object()) continue;
        const QString fis = json_metin(json_al(k, "fis"));
        f.insert(json_metin(json_al(k, "dosya")), {fis, !fis.isEmpty() && QFileInfo(rapor.filePath(fis)).isFile()});
    }
    return f;
}

// The movements of the statements standing uploaded on the company's other accounts, as
// places with no voucher. A statement older than the voucher its account's archive records
// for it is passed over: that run read it, and its movements stand in the archive already.
void yuklu_ekstreler(const QString& dizin, const QString& hesap_kodu, const Json* arsiv, const QDir& rapor,
                     QHash<QString, QList<ArsivdekiYer>>& baska) {
    QList<BankaHesabi> hesaplar;
    try {
        hesaplar = banka_hesaplari(dizin);
    } catch (...) {
        return;
    }
    for (const BankaHesabi& b : hesaplar) {
        if (b.kod.isEmpty() || b.kod == hesap_kodu) continue;
        QString yol;
        try {
            yol = ekstre_bul(dizin, b.kod);
        } catch (...) {
            continue;  // no statement on that card
        }
        const QString ad = QFileInfo(yol).fileName();
        if (arsiv) {
            const auto [fis, fiste] = kaynak_fisleri(json_al(*arsiv, b.kod.toStdString().c_str()), rapor).value(ad);
            if (fiste && QFileInfo(yol).lastModified() <= QFileInfo(rapor.filePath(fis)).lastModified()) continue;
        }
        HareketListesi okunan;
        try {
            okunan = ekstre_oku(yol);
        } catch (...) {
            continue;  // its own reading says what is wrong with it
        }
        for (const Hareket& h : okunan) baska[_arsiv_anahtar(h)].append({b.kod, ad, QString(), false, true});
    }
}

} // namespace

QList<std::optional<ArsivdekiYer>> arsivde_ara(const QString& dizin, const QString& hesap_kodu, const QString& kaynak,
                                               const HareketListesi& hareketler, const QString& bu_fis) {
    QList<std::optional<ArsivdekiYer>> sonuc(hareketler.size());
    std::shared_ptr<const Json> arsiv;
    try {
        arsiv = arsiv_oku(dizin);
    } catch (...) {
        arsiv.reset();
    }
    if (arsiv && !arsiv->is_object()) arsiv.reset();
    const QDir rapor(QDir(dizin).filePath(ALT_RAPOR));
    // identity -> places still to be matched, this account's first.
    QHash<QString, QList<ArsivdekiYer>> yerler;
    QHash<QString, QList<ArsivdekiYer>> baska;
    for (auto it = arsiv ? arsiv->begin() : Json::const_iterator(); arsiv && it != arsiv->end(); ++it) {
        if (!it->is_object()) continue;
        const QString kod = altyapi::qs(it.key());
        const bool bu_hesap = kod == hesap_kodu;
        const auto fisler = kaynak_fisleri(*it, rapor);
        const Json& kayitlar = json_al(*it, "hareketler");
        if (!kayitlar.is_array()) continue;
        for (const Json& r : kayitlar) {
            if (!r.is_object()) continue;
            const QString k = json_metin(json_al(r, "k"));
            const auto [fis, fiste] = fisler.value(k);
            if (bu_hesap) {
                // The statement itself, a voucher no longer there (its movements are booked
                // nowhere) and the voucher this run replaces hold nothing.
                if (k == kaynak || !fiste || fis == bu_fis) continue;
                yerler[json_metin(json_al(r, "anahtar"))].append({kod, k, fis, true});
            } else {
                // Another account's statement counts while its voucher is there, and when its
                // voucher was never recorded (the archive cannot tell).
                if (!fis.isEmpty() && !fiste) continue;
                baska[json_metin(json_al(r, "anahtar"))].append({kod, k, fis, fiste});
            }
        }
    }
    yuklu_ekstreler(dizin, hesap_kodu, arsiv.get(), rapor, baska);
    if (yerler.isEmpty() && baska.isEmpty()) return sonuc;
    for (qsizetype i = 0; i < hareketler.size(); ++i) {
        const QString a = _arsiv_anahtar(hareketler[i]);
        for (QHash<QString, QList<ArsivdekiYer>>* tablo : {&yerler, &baska}) {
            const auto it = tablo->find(a);
            if (it == tablo->end() || it->isEmpty()) continue;
            sonuc[i] = it->takeFirst();
            break;
        }
    }
    return sonuc;
}

QStringList fiste_olan_cumleleri(const QList<FistekiHareket>& fistekiler) {
    QStringList sira;
    QHash<QString, QList<const FistekiHareket*>> gruplar;
    for (const FistekiHareket& f : fistekiler) {
        if (!gruplar.contains(f.yer.fis)) sira << f.yer.fis;
        gruplar[f.yer.fis] << &f;
    }
    QStringList cumleler;
    for (const QString& fis : sira) {
        const auto& g = gruplar.value(fis);
        cumleler << QStringLiteral("%1 hareket (%2 – %3) zaten %4 fişinde (%5 ekstresinden) — bu fişe ikinci kez alınmadı.")
                        .arg(g.size())
                        .arg(g.first()->hareket.tarih.date().toString(QStringLiteral("dd.MM.yyyy")),
                             g.last()->hareket.tarih.date().toString(QStringLiteral("dd.MM.yyyy")), fis,
                             g.first()->yer.kaynak);
    }
    return cumleler;
}

QString baska_hesapta_cumlesi(const QList<std::optional<ArsivdekiYer>>& yerler, const QString& hesap_kodu,
                              const QList<BankaHesabi>& hesaplar) {
    // The other account holding the most of them, with its statements and vouchers.
    QMap<QString, int> sayilar;
    QMap<QString, QStringList> kaynaklar, fisler;
    QMap<QString, bool> arsivde;  // some of them stand in the account's archive
    for (const auto& y : yerler) {
        if (!y || y->hesap_kodu == hesap_kodu) continue;
        ++sayilar[y->hesap_kodu];
        if (!y->yuklu) arsivde[y->hesap_kodu] = true;
        if (!kaynaklar[y->hesap_kodu].contains(y->kaynak)) kaynaklar[y->hesap_kodu] << y->kaynak;
        if (!y->fis.isEmpty() && !fisler[y->hesap_kodu].contains(y->fis)) fisler[y->hesap_kodu] << y->fis;
    }
    if (sayilar.isEmpty()) return {};
    QString kod = sayilar.firstKey();
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it)
        if (it.value() > sayilar.value(kod)) kod = it.key();
    QString ad = kod;
    for (const BankaHesabi& b : hesaplar)
        if (b.kod == kod) {
            const QString banka = !b.ad.isEmpty() ? b.ad : b.banka.section(QStringLiteral(" - "), 0, 0);
            if (!banka.isEmpty()) ad = QStringLiteral("%1 (%2)").arg(banka, kod);
        }
    const QStringList& f = fisler.value(kod);
    const QString son = QStringLiteral(" — aynı ekstre ikinci bir karta yüklenmiş. Bu karta kendi hesabının ekstresini "
                                       "yükleyin; bu hareketler ikinci kez fişe yazılmaz.");
    if (!arsivde.value(kod))
        return QStringLiteral("HATA: bu ekstrenin %1 hareketi %2 hesabına yüklü %3 ekstresinde zaten var (henüz fişe "
                              "yazılmadı)")
                   .arg(sayilar.value(kod))
                   .arg(ad, kaynaklar.value(kod).join(QStringLiteral(", "))) +
               son;
    return QStringLiteral("HATA: bu ekstrenin %1 hareketi %2 hesabında zaten kayıtlı (%3 ekstresinden%4)")
               .arg(sayilar.value(kod))
               .arg(ad, kaynaklar.value(kod).join(QStringLiteral(", ")),
                    f.isEmpty() ? QString() : QStringLiteral(", fiş: ") + f.join(QStringLiteral(", "))) +
           son;
}

} // namespace banka_aktarim
