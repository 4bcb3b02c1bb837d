#pragma once
// Workers: the one place where the window hands core work to a thread of its own. A worker
// holds the inputs of one job, makes one core call on its thread and reports only through
// signals; it creates and touches no widget. Results cross threads as copies inside a
// QVariant (no value: an invalid QVariant).
//
//   auto* isci = new AktarimIscisi(QStringLiteral("ORNEK"));
//   connect(isci, &_Isci::bitti, this, ...);            // delivered before the thread quits
//   yurutucu = new IsYurutucu(isci, this);              // keeps worker and thread
//   yurutucu->basla();
//   ...
//   yurutucu->bekle();                                  // when the owner closes
//
// Job workers derive from `_Isci` and run through the main window's job slot. Background
// workers derive from QObject; the backup, inbox-scan and update-check workers have no
// `hata` signal and report every failure through `bitti`.
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/gelen_kutusu.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/guncelleme.h"
#include "Cekirdek/hizmet/sohbet.h"
#include "Cekirdek/hizmet/yedek.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QThread;

namespace arayuz::isciler {

// ---- Result records made here --------------------------------------------------------------

// The bulk statement upload: the loading result and (accounts, templates) archived first.
struct TopluYuklemeSonucu {
    cekirdek::toplu_ekstre::YuklemeSonucu yukleme;
    std::pair<int, int> arsivlenen{0, 0};
};

// The inbox scan: the files found and, after a failure, the first line of its text (the
// list then empty).
struct GelenTaramaSonucu {
    QList<cekirdek::gelen_kutusu::GelenDosya> dosyalar;
    QString hata;
};

// The status text of a result record (`durum_metni` of the known records); empty for a
// record without one and for no value.
QString durum_metni(const QVariant& sonuc);

// ---- Job workers ---------------------------------------------------------------------------

class _Isci : public QObject {
    Q_OBJECT
public:
    _Isci(const QString& firma = {}, const QString& kural_yolu = {});

    QString firma;       // company key, or the label of an office-wide job
    QString kural_yolu;  // rule file of the bank account; empty = the main account

    // Runs the job and emits exactly one of `bitti` and `hata`; raises nothing.
    Q_INVOKABLE void calistir();

    // The sentence of the failure being handled (call inside a catch block); the
    // error-sentence service logs the technical detail.
    static QString _beklenmeyen();

Q_SIGNALS:
    void ilerleme(int yuzde, const QString& mesaj);
    void bitti(const QVariant& sonuc);
    void hata(const QString& mesaj);

protected:
    // The core call; the base fails as not implemented.
    virtual QVariant _isi_yap();
    // The progress callback handed to the core: emits `ilerleme`.
    std::function<void(int, const QString&)> _ilerleme_fn();
};

class AktarimIscisi : public _Isci {
    Q_OBJECT
public:
    explicit AktarimIscisi(const QString& firma, const QString& kural_yolu = {});

protected:
    QVariant _isi_yap() override;
};

// Processes a Velon declaration fetch's result file into the pool on its own thread: `bitti`
// carries the `Sonuc`, `hata` the user sentence. The caller's fields travel with the worker:
// the fetch's temporary folder (deleted by the caller after either signal), the keys asked for
// and the note for the summary.
class BeyannameIsleIscisi : public _Isci {
    Q_OBJECT
public:
    BeyannameIsleIscisi(const QString& json_yolu, bool otomatik = false);

    QString json_yolu;
    bool otomatik = false;
    QString gecici;
    QStringList anahtarlar;
    QString liste_notu;

    // When set, called on the worker's thread right before the processing starts; tests hold
    // the processing there to act while it runs.
    static std::function<void()> isleme_kancasi;

protected:
    QVariant _isi_yap() override;
};

// The e-declaration API on its own thread. Kind "donem": lists the period (`ay` 0: the year,
// listed only), downloads the PDFs when a month (or `indir`) is given into a fresh temporary
// folder, files the result into the pool and emits `bitti` with the processing result (a map)
// extended by `bulunan`, `bulunan_turler`, `yil` and `ay`. Kind "mali": the yearly run for the
// client card, its result with the folder in `dizin`, which the receiver deletes. `hata`
// carries the API's sentence or the user sentence of any other failure; `durdur` sets a flag
// the run reads before each page and each download.
class EbeyanApiIscisi : public QObject {
    Q_OBJECT
public:
    EbeyanApiIscisi(const QString& is_turu, const QVariantMap& alanlar = {});

    QString is_turu;
    int yil = 0, ay = 0;
    QString kok, klasor;
    bool otomatik = false;
    QStringList mukellefler, turler;
    bool indir = false;
    QString firma, kisa_ad;
    QList<int> yillar;

    void durdur() { dur_.store(true); }
    bool durduruldu() const { return dur_.load(); }
    Q_INVOKABLE void calistir();

Q_SIGNALS:
    void ilerleme(const QString& mesaj);
    void bitti(const QVariant& sonuc);
    void hata(const QString& mesaj);

private:
    std::atomic<bool> dur_{false};
};

class YzIscisi : public _Isci {
    Q_OBJECT
public:
    YzIscisi(const QString& firma, const cekirdek::banka_akis::AktarimSonucu& sonuc, const QString& kural_yolu = {});

protected:
    QVariant _isi_yap() override;

private:
    cekirdek::banka_akis::AktarimSonucu sonuc_;
};

class DenetimIscisi : public _Isci {
    Q_OBJECT
public:
    explicit DenetimIscisi(const QString& firma, const QString& kural_yolu = {});

protected:
    QVariant _isi_yap() override;
};

class PosIscisi : public _Isci {
    Q_OBJECT
public:
    // `kural_yolu`: the account's POS rule file.
    explicit PosIscisi(const QString& firma, const QString& kural_yolu = {});

protected:
    QVariant _isi_yap() override;
};

// The Z report voucher of the company's approved records (ZSonucu).
class ZIscisi : public _Isci {
    Q_OBJECT
public:
    explicit ZIscisi(const QString& firma);

protected:
    QVariant _isi_yap() override;
};

// Reads Z report photos (and archives of them) into the company's Z record pool
// (ZOkumaSonucu).
class ZOkumaIscisi : public _Isci {
    Q_OBJECT
public:
    ZOkumaIscisi(const QString& firma, const QStringList& yollar);

protected:
    QVariant _isi_yap() override;

private:
    QStringList yollar_;
};

// Produces the company's free voucher (SerbestSonucu).
class SerbestIscisi : public _Isci {
    Q_OBJECT
public:
    explicit SerbestIscisi(const QString& firma);

protected:
    QVariant _isi_yap() override;
};

// Reads free-voucher documents (images, PDF, Excel lists and archives of them) into the
// company's free-voucher pool (SerbestOkumaSonucu).
class SerbestOkumaIscisi : public _Isci {
    Q_OBJECT
public:
    SerbestOkumaIscisi(const QString& firma, const QStringList& yollar);

protected:
    QVariant _isi_yap() override;

private:
    QStringList yollar_;
};

// Reads expense documents of a business-ledger company into its expense pool.
class GiderOkumaIscisi : public _Isci {
    Q_OBJECT
public:
    GiderOkumaIscisi(const QString& firma, const QStringList& yollar);

protected:
    QVariant _isi_yap() override;

private:
    QStringList yollar_;
};

// ---- Invoice centre jobs ----

// One invoice voucher per month of the period for a direction, then the template copy
// published (FisSonucu).
class FaturaFisIscisi : public _Isci {
    Q_OBJECT
public:
    FaturaFisIscisi(const QString& firma, const QString& yon, const QDate& bas, const QDate& bit);
    // "%d fatura · %d fiş", with " · %d fişe girmedi" when invoices were left out.
    static QString durum_metni(const cekirdek::fatura_fis::FisSonucu& s);

protected:
    QVariant _isi_yap() override;

private:
    QString yon_;
    QDate bas_, bit_;
};

// The VAT matrix window's opening data, without the AI (KdvOnerisi).
class FaturaKdvIscisi : public _Isci {
    Q_OBJECT
public:
    explicit FaturaKdvIscisi(const QString& firma);

protected:
    QVariant _isi_yap() override;
};

// Reads an integrator's Excel list into a preview, with the AI column mapping (Onizleme).
class FaturaOkumaIscisi : public _Isci {
    Q_OBJECT
public:
    FaturaOkumaIscisi(const QString& firma, const QString& yol);

protected:
    QVariant _isi_yap() override;

private:
    QString yol_;
};

// Asks the AI for the empty cells of the VAT kinds in use (KdvYzSonucu); writes nothing.
class FaturaKdvYzIscisi : public _Isci {
    Q_OBJECT
public:
    FaturaKdvYzIscisi(const QString& firma, const QList<double>& oranlar, const cekirdek::fatura_akis::KdvHucreleri& hucreler,
                      const QList<QPair<QString, QString>>& secenekler);

protected:
    QVariant _isi_yap() override;

private:
    QList<double> oranlar_;
    cekirdek::fatura_akis::KdvHucreleri hucreler_;
    QList<QPair<QString, QString>> secenekler_;
};

class MutabakatIscisi : public _Isci {
    Q_OBJECT
public:
    explicit MutabakatIscisi(const QString& firma, const QString& kural_yolu = {});

protected:
    QVariant _isi_yap() override;
};

// Learns the hand corrections of the produced voucher workbook, then produces again.
class OgrenmeIscisi : public _Isci {
    Q_OBJECT
public:
    explicit OgrenmeIscisi(const QString& firma, const QString& kural_yolu = {});

protected:
    QVariant _isi_yap() override;
};

// Learns the on-screen decisions, then produces again; refused decisions come back in
// `atlananlar`.
class OgretmeIscisi : public _Isci {
    Q_OBJECT
public:
    OgretmeIscisi(const QString& firma, const cekirdek::ogrenme::Kararlar& kararlar, const QString& kural_yolu = {});

protected:
    QVariant _isi_yap() override;

private:
    cekirdek::ogrenme::Kararlar kararlar_;
};

class YevmiyeAnalizIscisi : public _Isci {
    Q_OBJECT
public:
    // `aylar` empty: every month; `hesap` empty: every bank account.
    YevmiyeAnalizIscisi(const QString& firma, const QString& yol, const QStringList& aylar = {},
                        const QString& hesap = {});

protected:
    QVariant _isi_yap() override;

private:
    QString yol_;
    QStringList aylar_;
    QString hesap_;
};

class YevmiyeOgrenIscisi : public _Isci {
    Q_OBJECT
public:
    YevmiyeOgrenIscisi(const QString& firma, const cekirdek::yevmiye::YevmiyeKabul& kabuller);

protected:
    QVariant _isi_yap() override;

private:
    cekirdek::yevmiye::YevmiyeKabul kabuller_;
};

class OneriIscisi : public _Isci {
    Q_OBJECT
public:
    OneriIscisi(const QString& firma, const QString& kural_yolu = {}, bool yz = false);

protected:
    QVariant _isi_yap() override;

private:
    bool yz_;
};

// The AI account suggestions for every bank account of the company in one request. Result:
// QList<HesapSonucu>, or no value when skipped. `iptal` is raised on the window's thread
// (`iptal_et`) and read by the core between accounts and after its request.
class FirmaYzOneriIscisi : public _Isci {
    Q_OBJECT
public:
    explicit FirmaYzOneriIscisi(const QString& firma, bool yeni_yalniz = false);

    std::atomic_bool iptal{false};
    void iptal_et() { iptal = true; }

protected:
    QVariant _isi_yap() override;

private:
    bool yeni_yalniz_;
};

class TopluKosuIscisi : public _Isci {
    Q_OBJECT
public:
    // `uret` false: the analysis only; `hesaplar` empty: every bank account.
    TopluKosuIscisi(const QString& firma, bool uret = false, const QStringList& hesaplar = {});

protected:
    QVariant _isi_yap() override;

private:
    bool uret_;
    QStringList hesaplar_;
};

// Light reading of the chosen files, then the gates on the same candidates; writes nothing.
class TopluOnizlemeIscisi : public _Isci {
    Q_OBJECT
public:
    TopluOnizlemeIscisi(const QString& firma, const QStringList& yollar);

protected:
    QVariant _isi_yap() override;

private:
    QStringList yollar_;
};

class AyKapanisiIscisi : public _Isci {
    Q_OBJECT
public:
    explicit AyKapanisiIscisi(const QList<cekirdek::ay_kapanisi::CalistirmaHedefi>& hedefler);

protected:
    QVariant _isi_yap() override;

private:
    QList<cekirdek::ay_kapanisi::CalistirmaHedefi> hedefler_;
};

class GelenIslemeIscisi : public _Isci {
    Q_OBJECT
public:
    explicit GelenIslemeIscisi(const QList<cekirdek::gelen_kutusu::GelenDosya>& dosyalar);

protected:
    QVariant _isi_yap() override;

private:
    QList<cekirdek::gelen_kutusu::GelenDosya> dosyalar_;
};

// The column roles of a statement layout proposed by the AI from the header texts alone.
// An AI failure is reported like an engine stop: its sentence unchanged.
class EkstreRolYzIscisi : public _Isci {
    Q_OBJECT
public:
    explicit EkstreRolYzIscisi(const QStringList& basliklar);

protected:
    QVariant _isi_yap() override;

private:
    QStringList basliklar_;
};

// ---- Background workers --------------------------------------------------------------------

// Archives the given accounts' outputs first (loading deletes every template that is not
// archived), then loads the assignments. Result: TopluYuklemeSonucu.
class TopluYuklemeIscisi : public QObject {
    Q_OBJECT
public:
    using Atama = std::pair<cekirdek::toplu_ekstre::DosyaAdayi, QString>;
    TopluYuklemeIscisi(const QString& firma, const QList<Atama>& atamalar, const QStringList& arsivlenecekler = {});

    QString firma;

    Q_INVOKABLE void calistir();

Q_SIGNALS:
    void ilerleme(int yuzde, const QString& mesaj);
    void bitti(const QVariant& sonuc);
    void hata(const QString& mesaj);

private:
    QList<Atama> atamalar_;
    QStringList arsivlenecekler_;
};

// The daily backup of the companies folder. Result: YedekSonucu; a failure is a result with
// an empty `yol` and the error text as its only skipped entry.
// A screen's short core call that may wait for a store another program holds (a pool's
// lock, up to its wait): run beside the window, which keeps answering meanwhile. Result: the
// sentence of its failure (`kullanici_cumlesi`), an empty text when it went through.
class BeklemeliIscisi : public QObject {
    Q_OBJECT
public:
    explicit BeklemeliIscisi(std::function<void()> is);
    Q_INVOKABLE void calistir();

Q_SIGNALS:
    void bitti(const QVariant& sonuc);

private:
    std::function<void()> is_;
};

// A write into stores another program may hold, the window answering meanwhile: when none of
// `depolar` is held, `is` runs at once and `bitti` is called before this returns (nothing is
// returned); else `is` runs on a worker (`BeklemeliIscisi`) that waits for the stores, and
// `bitti` is called on the window's thread when it ends — the executor, owned by `sahip`, is
// returned and removes itself then. `bitti` gets the failure's sentence, empty when `is` went
// through.
class IsYurutucu;
IsYurutucu* depo_serbestken(QObject* sahip, const QStringList& depolar, std::function<void()> is,
                            std::function<void(const QString&)> bitti);

class YedekIscisi : public QObject {
    Q_OBJECT
public:
    explicit YedekIscisi(const QString& firmalar_dizini);
    Q_INVOKABLE void calistir();

Q_SIGNALS:
    void bitti(const QVariant& sonuc);

private:
    QString firmalar_dizini_;
};

// Identification of the statement inbox; writes nothing, so it may run beside a job.
// Result: GelenTaramaSonucu.
class GelenTaramaIscisi : public QObject {
    Q_OBJECT
public:
    using Tarayici = std::function<QList<cekirdek::gelen_kutusu::GelenDosya>()>;
    // `tarayici` replaces the inbox service's scan (tests); empty: the service's own.
    explicit GelenTaramaIscisi(Tarayici tarayici = {});
    Q_INVOKABLE void calistir();

Q_SIGNALS:
    void bitti(const QVariant& sonuc);

private:
    Tarayici tarayici_;
};

// The daily server check. Result: no value when the check was not due, else KontrolSonucu;
// a failure is a KontrolSonucu holding only `hata`.
class SunucuKontrolIscisi : public QObject {
    Q_OBJECT
public:
    explicit SunucuKontrolIscisi(const QString& surum, bool zorla = false);
    Q_INVOKABLE void calistir();

Q_SIGNALS:
    void bitti(const QVariant& sonuc);

private:
    QString surum_;
    bool zorla_;
};

// The installer download. Result: the local path of the verified installer.
class GuncellemeIndirIscisi : public QObject {
    Q_OBJECT
public:
    explicit GuncellemeIndirIscisi(const cekirdek::sunucu::Teklif& teklif);
    Q_INVOKABLE void calistir();

Q_SIGNALS:
    void ilerleme(int yuzde, const QString& mesaj);
    void bitti(const QVariant& sonuc);
    void hata(const QString& mesaj);

private:
    cekirdek::sunucu::Teklif teklif_;
};

// One chat question: the engine's `sor` on this thread, its streamed pieces on `parca`, a
// note per tool call on `arac`; a task the model files is written to the task store here,
// before `gorev_istendi` tells the pane. Result: cekirdek::sohbet::Cevap; failures on `hata`
// with the engine's or the AI layer's sentence.
class SohbetIscisi : public QObject {
    Q_OBJECT
public:
    SohbetIscisi(std::shared_ptr<cekirdek::sohbet::Sohbet> sohbet, const QString& metin,
                 const QStringList& gorseller = {}, const std::optional<altyapi::Json>& baglam = std::nullopt);
    Q_INVOKABLE void calistir();

    // The note of one tool call: its label, then " — " and the text values of its input
    // joined by " · " when it has any.
    static QString arac_notu(const QString& ad, const altyapi::Json& girdi);
    // Writes a task awaiting approval (source "sohbet") and emits `gorev_istendi`; its
    // number, or 0 when it could not be stored.
    int gorev_iste(const QString& tur, const QString& firma, const QString& gerekce);

Q_SIGNALS:
    void parca(const QString& parca);
    void arac(const QString& not_);
    void gorev_istendi(int no, const QString& tur, const QString& firma, const QString& gerekce);
    void bitti(const QVariant& sonuc);
    void hata(const QString& mesaj);

private:
    std::shared_ptr<cekirdek::sohbet::Sohbet> sohbet_;
    QString metin_;
    QStringList gorseller_;
    std::optional<altyapi::Json> baglam_;
};

// ---- Executor ------------------------------------------------------------------------------

// One worker on one thread. The thread's `started` runs the worker's `calistir`; the
// worker's `bitti` and (where it has one) `hata` are connected to the thread's quit last, so
// every connection the owner made before building the executor is delivered first. The
// executor owns the worker and the thread and must outlive the thread: the owner keeps it in
// a member and waits for it with `bekle` when it closes.
class IsYurutucu : public QObject {
    Q_OBJECT
public:
    // `isci`: a parentless worker with a `calistir` slot and a `bitti(QVariant)` signal.
    IsYurutucu(QObject* isci, QObject* ust);
    ~IsYurutucu() override;

    QObject* isci() const { return isci_; }
    QThread* is_parcacigi() const { return thread_; }

    // Starts the thread; `calistir` then runs on it.
    void basla();
    // For a running thread: asks it to quit and waits at most `ms`; returns in every case.
    void bekle(int ms = 5000);
    // The thread has been started and has not finished.
    bool calisiyor() const;

private:
    QObject* isci_;
    QThread* thread_;
};

} // namespace arayuz::isciler

Q_DECLARE_METATYPE(arayuz::isciler::TopluYuklemeSonucu)
Q_DECLARE_METATYPE(cekirdek::isletme_gider::OkumaSonucu)
Q_DECLARE_METATYPE(arayuz::isciler::GelenTaramaSonucu)
Q_DECLARE_METATYPE(cekirdek::banka_akis::AktarimSonucu)
Q_DECLARE_METATYPE(cekirdek::banka_akis::MutabakatSonucu)
Q_DECLARE_METATYPE(cekirdek::pos_akis::PosSonucu)
Q_DECLARE_METATYPE(cekirdek::yevmiye::YevmiyeAnaliz)
Q_DECLARE_METATYPE(cekirdek::yevmiye::YevmiyeOgrenme)
Q_DECLARE_METATYPE(cekirdek::oneri::OneriSonucu)
Q_DECLARE_METATYPE(QList<cekirdek::oneri::HesapSonucu>)
Q_DECLARE_METATYPE(cekirdek::ogrenme::OgrenmeSonucu)
Q_DECLARE_METATYPE(cekirdek::toplu_akis::TopluSonuc)
Q_DECLARE_METATYPE(QList<cekirdek::toplu_ekstre::DosyaAdayi>)
Q_DECLARE_METATYPE(cekirdek::ay_kapanisi::CalistirmaSonucu)
Q_DECLARE_METATYPE(cekirdek::gelen_kutusu::IslemeSonucu)
Q_DECLARE_METATYPE(cekirdek::gelen_kutusu::GelenDosya)
Q_DECLARE_METATYPE(cekirdek::bekleyen_isler::CalistirmaHedefi)
Q_DECLARE_METATYPE(cekirdek::yedek::YedekSonucu)
Q_DECLARE_METATYPE(cekirdek::sunucu::KontrolSonucu)
Q_DECLARE_METATYPE(cekirdek::sohbet::Cevap)
Q_DECLARE_METATYPE(cekirdek::beyanname_takip::Sonuc)
Q_DECLARE_METATYPE(cekirdek::fatura_fis::FisSonucu)
Q_DECLARE_METATYPE(cekirdek::fatura_akis::KdvOnerisi)
Q_DECLARE_METATYPE(cekirdek::fatura_akis::KdvYzSonucu)
Q_DECLARE_METATYPE(cekirdek::fatura_akis::Onizleme)
