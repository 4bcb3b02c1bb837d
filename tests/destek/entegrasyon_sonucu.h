#pragma once
// The integration robot's result file, built by code as the robot writes it.
//
//   EntegrasyonSonucu r("01/09/2026", "30/09/2026", /*getir=*/true);
//   r.firma("101", "Çağ Ltd", {"gib_efatura_alis", "utts"})
//    .kaynak("gib_efatura_alis")
//    .getir({EntegrasyonSonucu::pano("success", "[OK] 7 adet belge kaydı bulundu."), "error :: …"})
//    .liste({EntegrasyonSonucu::belge("ABC2026000000001", "02/09/2026", "e-Fatura", "1234567890", "Satıcı A.Ş.")});
//   r.yaz(yol);                                        // entegrasyon.json of the run's folder
//
// Every call after `firma` works on the last company, every call after `kaynak` on its last
// source. Fields not set are not written, as the robot leaves them out.
#include "Altyapi/json_yazici.h"

#include <QString>
#include <QStringList>

namespace test_destek {

using altyapi::Json;

class EntegrasyonSonucu {
public:
    EntegrasyonSonucu(const QString& bas = QStringLiteral("01/09/2026"), const QString& bit = QStringLiteral("30/09/2026"),
                      bool getir = false);

    // A note on the whole run.
    EntegrasyonSonucu& not_ekle(const QString& metin);
    // A company result; `hata` set when the robot failed to switch to it.
    EntegrasyonSonucu& firma(const QString& sirket_id, const QString& ad = {}, const QStringList& istenen = {},
                             const QString& hata = {});
    // A source result of the last company.
    EntegrasyonSonucu& kaynak(const QString& kod);
    // The company's Velon menu has no screen for the source (`menu` false).
    EntegrasyonSonucu& menu_yok();
    // Velon's fetch: job-tracking rows (maps from `pano` or texts "class :: text"), credit text,
    // failure text and the skip for missing credentials.
    EntegrasyonSonucu& getir(const Json& pano_satirlari, const QString& kontor = {}, const QString& hata = {},
                             bool sifre_yok = false);
    // The document search: rows (see `belge`), or its failure.
    EntegrasyonSonucu& liste(const Json& satirlar);
    EntegrasyonSonucu& liste_hatasi(const QString& hata);
    // The per-invoice amount breakdown the robot downloads after the listing: the dump's rows
    // (objects header to value) as read.
    EntegrasyonSonucu& detay(const Json& satirlar);
    // The e-archive query screen: rows (see `ivd_satiri`) and notes, or its failure.
    EntegrasyonSonucu& ivd(const Json& satirlar, const QStringList& notlar = {});
    EntegrasyonSonucu& ivd_hatasi(const QString& hata, const QStringList& notlar = {});
    // The failure of the source itself.
    EntegrasyonSonucu& kaynak_hatasi(const QString& hata);

    // A job-tracking row as a map.
    static Json pano(const QString& sinif, const QString& metin);
    // A row of Velon's document search.
    static Json belge(const QString& no, const QString& tarih, const QString& tur, const QString& vkn,
                      const QString& unvan, const QString& onay = {}, const QString& fis_no = {}, const QString& ettn = {},
                      const QString& plaka = {});
    // A row of the e-archive query screen.
    static Json ivd_satiri(const QString& no, const QString& tarih, const QString& vkn, const QString& unvan);

    const Json& json() const { return veri_; }
    // Writes the file as the robot does (UTF-8, whole file replaced); false on failure.
    bool yaz(const QString& yol) const;

private:
    Json& son_firma();
    Json& son_kaynak();

    Json veri_;
    QString son_kod_;
};

} // namespace test_destek
