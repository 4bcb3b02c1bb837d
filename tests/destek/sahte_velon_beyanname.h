#pragma once
// The declaration-tracking screens of the fake Velon site, added to a `SahteVelon` through its
// `ekran_ekle`: "GİB Beyanname Takibi" (`gibBeyannameTakip.do`) with its filter window (a year
// box that the type box refills a moment after every change), the table of rows carrying their
// `beyan` JSON and a tick box, `beyannameListele()` with Velon's 500-row limit and its
// "bulunmamaktadır" sentence, the query window whose `beyannameSorgula()` writes the job board up
// to "listeyi yenilemek", and `topluIndir()` / `topluMuhsgkIndir()` answering bulk ZIPs whose
// members are named as Velon names them, in code page 1254 without the UTF-8 flag; a board that
// hangs on one file and Velon's "indirilebilecek" sentence come from the script. Also the
// E-Bildirge sending screen (`eBildirgeTopluGonderimAction.do`) with its workplace table.
//
// Page actions are recorded as the site's events: "bt_listele" (the filter's fields),
// "bt_degisti" (a change event of a filter field: `alan`, `deger`), "bt_getir" (`tarihBas`,
// `tarihBit`) and "bt_toplu" (`tur`, `ids` joined by commas).
//
//   destek::SahteBeyannameTakibi bt(velon);
//   bt.satirlar_koy({destek::velon_beyan("1001", "ALFA", "1234567890", "KDV1", "01092026", "30092026")});
#include "sahte_velon.h"

#include "Altyapi/json_yazici.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace destek {

// One row of Velon's declaration table.
struct VelonBeyanSatiri {
    altyapi::Json beyan;  // the row's object, also what the filter looks at
    QString ham;          // when set: the attribute's text instead of the object (e.g. not JSON)
    bool getirilecek = false;  // listed only after a completed fetch from the revenue administration
};

// A row object as Velon keeps it (approved, one SGK notification for "MUHSGK").
altyapi::Json velon_beyan(const QString& oid, const QString& kisa_ad, const QString& vkn, const QString& kod,
                          const QString& donem_bas, const QString& donem_bit, const QString& tanim = QStringLiteral("77"),
                          const QString& yukleme = QStringLiteral("15/10/2026 10:00:00"));

// The screen's script.
struct VelonBeyannameEkrani {
    QList<VelonBeyanSatiri> satirlar;
    int ilk_gosterilen = 3;        // rows the screen shows when it opens
    bool en_fazla_mesaji = false;  // a listing cut at the limit also shows "En fazla …"
    int yil_dolum_ms = 400;        // the type box's change refills the year box after this
    int getir_paket = 2;           // packages the fetch writes on the board
    bool getir_sessiz = false;     // the fetch's board stops before its end sentence
    QSet<QString> takilan;         // ids whose file the board hangs on
    QSet<QString> dosyasiz;        // ids without files (Velon's "indirilebilecek" sentence)
    QString isyeri = QStringLiteral("MERKEZ");  // the workplace in SGK member names
    QStringList isyerleri;         // the E-Bildirge screen's names
};

class SahteBeyannameTakibi {
public:
    explicit SahteBeyannameTakibi(SahteVelon& velon);
    ~SahteBeyannameTakibi();
    SahteBeyannameTakibi(const SahteBeyannameTakibi&) = delete;
    SahteBeyannameTakibi& operator=(const SahteBeyannameTakibi&) = delete;

    void koy(const VelonBeyannameEkrani& e);
    VelonBeyannameEkrani ekran() const;
    void satirlar_koy(const QList<altyapi::Json>& satirlar);
    // Back to an empty script.
    void sifirla();
    // The fetch from the revenue administration ran to its end.
    bool getirildi() const;

    // Velon's member names of a row ("beyan": declaration and accrual; "sgk": accrual and
    // service list).
    static QStringList uye_adlari(const altyapi::Json& satir, const QString& tur, const QString& isyeri = QStringLiteral("MERKEZ"));
    // A stored ZIP whose member names are written in code page 1254 without the UTF-8 flag.
    static QByteArray cp1254_zip(const QList<QPair<QString, QByteArray>>& uyeler);

    struct Ic;

private:
    std::shared_ptr<Ic> ic_;
};

} // namespace destek
