#pragma once
// Business-ledger fixtures: an expense voucher as learned from the company's Velon vouchers
// (seller "ABC GIDA LTD" unless told, one line of 100,00), and the learned memory holding such
// vouchers with the names of the sub-kinds "4-97" and "4-98".
#include "Cekirdek/belge/isletme_ogren.h"
#include "destek/firma_kurucu.h"

namespace test_destek {

inline const QString OGRENILEN_VKN = QStringLiteral("12345678950");

// `alt_adi` is the sub-kind's name as the voucher itself carries it (empty: only its code).
inline cekirdek::isletme_ogren::Fis gider_fisi(const QString& unvan, const QString& kategori, const QString& alt, const QString& tarih,
                                               const QString& no, const QString& alt_adi = {}) {
    cekirdek::isletme_ogren::Fis f;
    f.islem = cekirdek::isletme_ogren::GIDER;
    f.unvan = unvan;
    f.vkn = OGRENILEN_VKN;
    f.kategori = kategori;
    f.belge_turu = QStringLiteral("Alış Faturası");
    f.belge_turu_db = QStringLiteral("Fatura");
    f.alis_satis_turu = QStringLiteral("Normal Alım");
    f.kayit_alt_turu = alt;
    f.kayit_alt_turu_adi = alt_adi;
    f.faaliyet_kodu = QStringLiteral("471100");
    f.tarih = tarih;
    f.evrak_no = no;
    f.soyad = QStringLiteral("ABC GIDA");
    f.ad = QStringLiteral("LTD ŞTİ");
    cekirdek::isletme_ogren::Satir s;
    s.aciklama = QStringLiteral("ABC GIDA");
    s.toplam = 100;
    f.satirlar << s;
    return f;
}

inline void ogrenilenleri_yaz(FirmaKurucu& firma, const QList<cekirdek::isletme_ogren::Fis>& fisler) {
    altyapi::Json l = altyapi::Json::array();
    for (const cekirdek::isletme_ogren::Fis& f : fisler) l.push_back(f.json());
    firma.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/isletme_ogrenilen.json"),
                   altyapi::Json{{"_sema", 1},
                                 {"fisler", l},
                                 {"adlar", {{"1", {{"KAYIT_ALT_TURU", {{"4-97", "Mal Alışı"}, {"4-98", "Hizmet Alışı"}}}}}}}});
}

} // namespace test_destek
