#pragma once
// The result record of one bank account's work: the full bank run, the audit-only re-check or
// the saved summary. It holds what the result panel's tabs show, a few derived values (the
// status band text among them) and reads or writes no file; what must outlive the run is
// written by the flow into the company's own stores.
//
//   AktarimSonucu S = banka_akis::aktarim_yap("ORNEK");
//   S.durum_metni();   // "TEMİZ — 29 kontrolün tamamı geçti."
//   if (!S.temiz()) ... S.hatalar() ...
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/denetim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/hizmet/yz_oneri.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>
#include <utility>

namespace cekirdek::banka_akis {

using altyapi::Json;
using pos_akis::PosSonucu;

// Money in the Turkish style ("1.234.567,89"), as the engine formats it.
QString para(double x);

// One rule of the rule summary, in `sira` order.
struct KuralSatiri {
    int sira = 0;
    QString ad;
    QString hesap;       // target code; empty for the current-account rule
    QString hesap_adi;   // its chart name; empty when not in the chart
    bool planda_var = false;
    bool cari_kurali = false;  // the current-account rule (K1)

    // "(hesap planındaki cari)", "<code>  <<< HESAP PLANINDA YOK" or "<code> <name>".
    QString hedef_metni() const;
};

// One account of the voucher's per-account summary.
struct HesapOzeti {
    QString kod;
    QString ad;
    double borc = 0;
    double alacak = 0;
    double bakiye() const;  // debit minus credit, 2 decimals
};

// A candidate account of a pending movement: code, name, the words that matched.
struct AdayHesap {
    QString kod;
    QString ad;
    QStringList eslesen;
};

// One movement left on the default (pending) account.
struct BekleyenHareket {
    QDateTime tarih{};
    QString aciklama{};
    double tutar = 0;     // signed, positive = money into the account
    QString evrak_no{};
    QString kural{};        // the engine's label; empty when rebuilt from the voucher file
    QString parmak_izi{};
    QList<AdayHesap> adaylar{};  // at most 5

    QString yon() const;  // "giriş" for zero or more, else "çıkış"
};

// One row of the statement listing.
struct EkstreSatiri {
    QDateTime tarih;
    QString aciklama;
    QString belge_turu;
    double tutar = 0;
    std::optional<double> bakiye;  // none when rebuilt from the voucher file
    QString hesap;
    QString hesap_adi;
    QString kural;
    bool bekleyen = false;
    QString fis_no;       // empty for a transfer another account's voucher booked
    QString atlandi;      // for such a transfer: "<writing account> · <its voucher number>"
    QString notlar;       // decision note
    QString not_turu;     // virman, kullanici, program or bekleyen
    QString not_ipucu;
    bool ilk_kez = false; // the fingerprint was never seen in another statement file of the account
    QString pi;
};

// One audit check.
struct DenetimSatiri {
    QString ad;
    QString durum;   // OK, UYARI or HATA
    QString ozet;
    QStringList satirlar;

    QString rozet() const;  // "✅", "⚠️", "❌" or empty
};

// A rule target the chart rules forbid on a bank voucher.
struct TdhpUyarisi {
    QString kod;
    QString grup;
    QString sebep;
    QString yerine;
};

// (code, name) of an account.
using HesapCifti = std::pair<QString, QString>;

struct PlanKodu {
    QString kod;
    QString ad;
    bool yaprak = false;
};

// Inter-bank transfers written in the voucher, per counter bank account.
struct VirmanYazilan {
    QString kod;
    int adet = 0;
    double toplam = 0;
};

// A transfer skipped because another account's voucher booked it.
struct VirmanAtlanan {
    QDateTime tarih;
    double tutar = 0;
    QString hesap;   // the writing account
    QString fis_no;  // its voucher number
};

// A movement of 0.00 left out of the voucher.
struct SifirAtlanan {
    QDateTime tarih;
    QString aciklama;
};

// How many movements one decision source settled.
struct KuralKullanimi {
    QString kaynak;
    int adet = 0;
    double toplam = 0;
};

struct AktarimSonucu {
    QString firma;
    QString dizin;
    QString kural_yolu;            // empty = the company's main account
    bool kayittan = false;         // rebuilt from stored files
    Json kayit_denetim = Json::object();  // the last-run entry at the time of the summary
    QString kayit_rapor_yolu;
    QString kayit_rapor_zamani;    // dd.mm.YYYY HH:MM
    // Of a summary: how the card the voucher was made with differs from the card now ("kod
    // 102.01.001 iken 102.01.002"); empty while they agree. The band says the voucher is out
    // of date rather than any verdict of its old audit.
    QString kart_farki;
    QString plan_yolu;
    QString ekstre_yolu;
    int hesap_sayisi = 0;
    int ogrenilen_sayisi = 0;
    bool ogrenme_etkin = true;
    HesapCifti banka_hesabi;
    HesapCifti varsayilan_hesap;
    QString banka_adi;
    QList<KuralSatiri> kurallar;
    QStringList eksik_kodlar;
    QList<TdhpUyarisi> tdhp_uyarilari;
    QList<PlanKodu> plan_kodlari;
    QList<HesapCifti> plan_secenekleri;
    QList<HesapCifti> sik_hesaplar;
    QList<HesapCifti> oz_banka_hesaplari;
    QString xlsx_yolu;
    QString yayin_durumu;
    QString yayin_yolu;
    QString yayin_adi;
    QString aktarim_raporu;
    QString donem;
    QString donem_bas;
    QString donem_bit;
    bool donem_kismi = false;
    QString ekstre_bas;
    QString ekstre_bit;
    Json defter_kaydi = Json::object();
    QString defter_uyarisi;
    int hareket_sayisi = 0;
    int satir_sayisi = 0;
    QStringList fis_nolar;
    double toplam_borc = 0;
    double toplam_alacak = 0;
    QStringList dengesiz_fisler;
    QList<HesapOzeti> hesap_ozeti;
    QList<BekleyenHareket> bekleyenler;
    double banka_net = 0;
    double banka_ekstre = 0;
    QList<VirmanYazilan> virman_yazilan;
    QList<VirmanAtlanan> virman_atlanan;
    QList<SifirAtlanan> sifir_atlanan;
    Json arsiv = Json::object();
    int arsiv_cakisma = 0;  // overlaps with earlier statements beyond what was left out as booked
    // The movements left out of this voucher as already held by an earlier voucher of the
    // account, a sentence per holding voucher (the band says them).
    QStringList fiste_olanlar;
    QList<EkstreSatiri> ekstre_dokumu;
    QString denetim_raporu;
    QList<DenetimSatiri> denetim;
    QList<banka_aktarim::denetim::Bulgu> gozden_gecirme;
    bool salt_denetim = false;
    QList<KuralKullanimi> kural_kullanimi;
    Json tanima = Json::object();
    QString yz_ozet;
    QList<yz_oneri::Bulgu> yz_supheliler;
    QString yz_notu;
    QList<yz_oneri::IncelemeGrubu> yz_gruplari;
    QString yz_tarihi;
    bool yz_bayat = false;
    int yz_atlanan = 0;
    std::optional<PosSonucu> pos;
    QString pos_hatasi;
    bool kmh_kullanildi = false;
    std::optional<MutabakatSonucu> kmh_mutabakat;
    QString kmh_notu;
    QString kmh_hatasi;
    QStringList gunluk;
    // The statement reader's notes of this run (the sheet read, the signs read, rows left out,
    // the order), one a line.
    QStringList okuyucu_notlari;

    int hata_sayisi() const;
    int uyari_sayisi() const;
    bool kayit_rapor_ayrisik() const;
    int kontrol_sayisi() const { return int(denetim.size()); }
    bool temiz() const { return hata_sayisi() == 0; }
    bool dengede() const;
    double banka_sapmasi() const;
    QString durum_metni() const;
    QList<DenetimSatiri> uyarilar() const;
    QList<DenetimSatiri> hatalar() const;
};

} // namespace cekirdek::banka_akis
