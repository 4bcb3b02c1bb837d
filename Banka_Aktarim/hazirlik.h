#pragma once
// Everything one bank run decides before it writes: rules, chart, statement, period, balance
// changes, counter-account decisions, transfer detections and book matches, zero rows, document
// and voucher numbers, voucher dates and descriptions. The bank run, the audit, the learning
// tool and the POS run all take the written movements of an account from here, so no decision
// rule exists twice.
#include "Altyapi/cikti.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/numara.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/virman_kimlik.h"

#include <QMap>
#include <optional>

namespace banka_aktarim {

struct DonemBilgi {
    HareketListesi ham;  // the whole statement as read, with d_bak, d_ek and virman set
    bool kismi = false;  // partial-month flag decided at the period filter
    QString bas, bit;    // ISO days of the statement's first and last movement
    // What the statement's reader said of its reading (the sheet read, the signs read, rows left
    // out, the order), one note a line without its "BİLGİ:" mark.
    QStringList okuyucu_notlari;
};

struct HazirlikSecenekleri {
    // The bank run itself: prints its information lines and stops when nothing is left to
    // write or when the statement's movements stand on another account (the run adds the
    // statement to the movement archive once its voucher's name is known). Off for every reader of the decisions
    // (audit, learning, POS), which write nothing and go on to report.
    bool uretim = true;
    // Applies the batch run's stored transfer detections (off only for the batch run's
    // discovery phase).
    bool tespit_uygula = true;
};

// The stop of a statement that holds no movement row at all ("%1": its file name).
inline const QString HAREKETSIZ_EKSTRE =
    QStringLiteral("Ekstrede hiç hareket satırı yok: %1 — dosyada tarihi ve tutarı okunan bir satır bulunmadı. "
                   "Hareketleri görünen dönemin ekstresini bankanın internet şubesinden indirip yükleyin.");

// Why a preparation without production stopped before deciding the movements.
enum class ErkenDurma {
    Yok,          // it did not stop: every field is filled
    FisEkiYok,    // the voucher-number suffix of an extra account is missing
    DonemBos,     // the period selection holds no movement
};

struct Hazirlik {
    QString firma;
    QString dizin;
    Json kural;
    HesapPlani plan;
    QString banka_kod;
    QList<BankaHesabi> hesaplar;
    QString ekstre_yolu;
    DonemBilgi donem_bilgi;

    // Without production, the reason of an early stop; `durma_metni` is then the engine's
    // sentence (FisEkiYok) or the months the statement covers (DonemBos; empty when the
    // statement holds no movement row), and the fields
    // below are only partly filled.
    ErkenDurma erken_durma = ErkenDurma::Yok;
    QString durma_metni;

    // Settings.
    bool EK_AYIR = false;
    QString ek_kod;
    QString belge_turu;
    std::optional<int> fis_detay_siniri;
    double ACILIS_BAK = 0;
    double ACILIS_EK = 0;

    // Matching context.
    QList<CariKayit> cari;
    std::optional<OgrenilenSozluk> ogrenilen;  // only when learning is on
    VirmanKimlikleri kimlik;
    BankaKodlari kodlar;
    QList<Json> defter;
    std::optional<CariKayit> kendi;

    // Movements.
    HareketListesi donem;            // every period movement, decided, transfer codes completed
    HareketListesi atlananlar;       // booked by the other account's voucher (carry virman_kaydi)
    QList<FistekiHareket> fiste_olanlar;  // already in a voucher of this account (another statement's)
    HareketListesi sifirlar;         // zero rows left out
    HareketListesi yazilan;          // the written movements, numbered and dated
    QList<int> yazilan_sirasi;       // position in `donem` of each written movement
    QString fis_adi;                 // the voucher workbook's file name (from the written movements)
    NumaraKaydi fis_no_kaynagi;
    int uygulanan_tespit = 0;
    QList<Json> tutmayan_tespitler;  // stored detections that fit no movement
};

// Reads and decides one bank account (empty `kural_yolu`: the main account). Engine stops
// (altyapi::MotorDurdu) for missing or broken inputs; in production also for an empty period,
// a statement left without rows, and a missing voucher suffix.
Hazirlik hareketleri_hazirla(const QString& firma, const QString& kural_yolu = {},
                             const HazirlikSecenekleri& secenekler = {}, const altyapi::Cikti& cikti = {});

// The bank run's record of its statement in the movement archive, with the voucher workbook's
// base name; a failed write is one information line and does not stop the run. Overlaps with
// earlier statements beyond the `fiste_olan` movements left out as already booked are warned.
void arsive_yaz(const QString& dizin, const QString& banka_kod, const QString& ekstre_yolu, const HareketListesi& ham,
                const QString& fis, qsizetype fiste_olan, const altyapi::Cikti& cikti);

// Balance and overdraft changes over the whole statement, in place: d_bak, d_ek, virman.
void bakiye_degisimleri(HareketListesi& ham);

// The voucher description of one voucher's movements (in their order): the template
// `ayarlar.fis_aciklama_sablonu` filled with the names of their months, the reference day of the
// last one and the bank account's name, cut to 200 characters.
QString fis_aciklamasi(const Json& kural, const HareketListesi& fistekiler);
// The same over movements held elsewhere.
QString fis_aciklamasi(const Json& kural, const QList<const Hareket*>& fistekiler);


// True for a movement left out as a zero row.
bool sifir_hareket_mi(const Hareket& h, bool ek_ayir);

} // namespace banka_aktarim
