#pragma once
// The diagnostics package a user sends to support: `ortam.txt`, the masked log files and each
// company's last-run record. Statements, charts, vouchers, learned matches, settings and record
// pools never enter it; the finished zip is checked once more against the deny list.
#include <QString>
#include <QStringList>
#include <functional>

namespace cekirdek::tani {

inline const QStringList YASAK_UZANTILAR{QStringLiteral(".xlsx"), QStringLiteral(".xls"), QStringLiteral(".pdf"),
                                         QStringLiteral(".csv"),  QStringLiteral(".md"),  QStringLiteral(".onbellek")};
inline const QStringList YASAK_ADLAR{
    QStringLiteral("ogrenilen.json"),        QStringLiteral("hareket_arsivi.json"),
    QStringLiteral("virman_defteri.json"),   QStringLiteral("virman_tespit.json"),
    QStringLiteral("ekstre_ozet.json"),      QStringLiteral("hesap_plani_ozet.json"),
    QStringLiteral("son_yz_inceleme.json"),  QStringLiteral("ayarlar.json"),
    QStringLiteral("musteri_cari.json"),     QStringLiteral("beyannameler.json"),
    QStringLiteral("gib_sorgulari.json"),    QStringLiteral("velon_gonder.json"),
    QStringLiteral("yz_gonderimleri.json"),  QStringLiteral("fatura_kayitlari.json"),
    QStringLiteral("z_raporu_kayitlari.json"), QStringLiteral("serbest_fis_kayitlari.json"),
    QStringLiteral("isletme_ogrenilen.json"), QStringLiteral("isletme_gider_kayitlari.json"),
    QStringLiteral("isletme_z_kurallari.json"), QStringLiteral("bankalar.json"),
    QStringLiteral("entegrasyon.json"),      QStringLiteral("toplu_is.json"),
    QStringLiteral("firma_bilgileri.json"),  QStringLiteral("fatura_kurallari.json"),
    QStringLiteral("ofis_firmalar.json"),    QStringLiteral("son_yz_oneri.json")};
// The only company files taken (from `Fis_Raporu/`).
inline const QStringList IZINLI_FIRMA_DOSYALARI{QStringLiteral("son_islem.json")};

// Whether the deny list forbids a file (its lower-cased base name is tested).
bool yasak_mi(const QString& ad);

// The text of `ortam.txt`.
QString ortam_metni(const QString& surum, const QString& veri_koku);

struct TaniSonucu {
    QString yol;
    int gunluk = 0;  // log files taken
    int firma = 0;   // company records taken
    QStringList atlanan;
};

// Writes the package at `hedef_zip` (replacing a file of that name). Throws DegerHatasi when a
// forbidden entry is found in the finished zip (the zip is deleted), CumleliHata when the zip
// cannot be written.
TaniSonucu tanilama_paketi(const QString& hedef_zip, const QString& firmalar_dizini, const QString& surum,
                           const QString& veri_koku);

// Tests only: reads a file for the package (an error text in `hata` means unreadable).
using Okuyucu = std::function<QByteArray(const QString& yol, QString* hata)>;
void okuyucu_koy(Okuyucu okuyucu);

} // namespace cekirdek::tani
