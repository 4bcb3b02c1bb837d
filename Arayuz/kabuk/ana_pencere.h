#pragma once
// The main window of the desktop program, with the job slot: one user job at a time on a
// worker thread, behind a window-modal progress dialog, recorded in the task store.
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/banka/hesap_ekle.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QStackedWidget>
#include <QStringList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QDate>
#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QProgressDialog;
class QSettings;
class QSplitter;
class QTimer;
class QFrame;
class QPushButton;

namespace cekirdek::sohbet {
class Sohbet;
}
namespace cekirdek::banka_akis {
struct AktarimSonucu;
}
namespace cekirdek::yevmiye {
struct YevmiyeOgrenme;
}

namespace cekirdek::bekleyen_isler {
struct CalistirmaHedefi;
}
namespace cekirdek::gelen_kutusu {
struct GelenDosya;
}
namespace cekirdek::toplu_akis {
struct TopluSonuc;
}
namespace cekirdek::oneri {
struct OneriSonucu;
}
namespace cekirdek::beyanname_takip {
struct EbeyanSonucu;
}
namespace cekirdek::velon_firma_al {
struct Aday;
}
namespace cekirdek::bakiye_kontrolu {
struct Donem;
}

namespace arayuz {

namespace isciler {
class _Isci;
class IsYurutucu;
class BeyannameIsleIscisi;
} // namespace isciler
namespace parca_rail {
class ModulSeridi;
}
namespace bicim {
class EtiketDar;
}
namespace tanitim_turu {
class TanitimTuru;
}
class EkranKarsilama;
class EkranFirmalar;
class EkranFirma;
class EkranToplu;
class EkranAyKapanisi;
class EkranBeyanname;
class EbeyanEksikIsi;
class EkranMusteriCari;
struct MizanIstegi;
struct SifreIstegi;
class EkranEntegrasyon;
class CiktilarPaneli;
class SohbetPaneli;

// The page stack: its size hints are those of the current page, and every change of page
// invalidates the layouts of its ancestors, so that the window's minimum follows the visible
// page only (Qt's stacked layout does not tell the enclosing layout of a page change).
class _Yigin : public QStackedWidget {
    Q_OBJECT
public:
    explicit _Yigin(QWidget* ust = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void _atalari_tazele();
};

// A page the window builds when it is first used (or after the window's first frame): it reads
// as a pointer to the page, building the page then; `varsa()` answers without building, and a
// comparison with a widget never builds (a page not built is no widget's page yet).
template <class T>
class TembelSayfa {
public:
    // `kur` makes the page; `bagla` then wires it, with the page already reachable through this.
    void kurucular(std::function<T*()> kur, std::function<void(T*)> bagla) {
        kur_ = std::move(kur);
        bagla_ = std::move(bagla);
    }
    T* varsa() const { return p_; }
    T* get() const {
        if (!p_ && kur_) {
            p_ = kur_();
            if (bagla_) bagla_(p_);
        }
        return p_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    template <class U>
    friend bool operator==(U* w, const TembelSayfa& s) {
        return w && w == s.p_;
    }

private:
    std::function<T*()> kur_;
    std::function<void(T*)> bagla_;
    mutable T* p_ = nullptr;
};

// Texts of the job slot.
inline constexpr char IS_SURUYOR[] = "Bir işlem hâlâ çalışıyor, bitmesini bekleyin.";
inline constexpr char HAZIRLANIYOR[] = "Hazırlanıyor…";
inline constexpr char ATLANIYOR[] = "Atlanıyor — süren istek bitince durur…";
inline constexpr char ATLA[] = "Atla";
inline constexpr char TAMAMLANAMADI[] = "İşlem tamamlanamadı";
inline constexpr char DUZEN_DUGMESI[] = "Ekstre Düzenini Tanımla…";
inline constexpr char GUNLUK_DUGMESI[] = "Günlük Klasörünü Aç";
inline constexpr char DUZEN_KAYDEDILDI[] =
    "Ekstre düzeni kaydedildi — bu banka artık okunabiliyor. İşlemi yeniden çalıştırın.";
inline constexpr int TAMAMLANDI_MS = 10000;
// Texts of the window's data safety and sample company.
inline constexpr char YEDEK_ALINAMADI[] = "Günlük yedek alınamadı — ayrıntı günlükte. Firma verileriniz etkilenmedi.";
inline constexpr char YEDEK_ALINDI[] = "Günlük yedek alındı: %1 dosya, %2 MB.";
inline constexpr char YEDEK_ATLANAN[] =
    " %1 dosya atlandı (başka programda açık olabilir); listesi yedeğin içindeki manifest.txt dosyasında.";
inline constexpr char DEMO_KURULAMADI[] = "Demo firma kurulamadı";
inline constexpr char AD_KULLANIMDA[] = "'%1' adı zaten kullanımda — mevcut klasöre dokunulmadı.";
inline constexpr char DEMO_KURULDU[] =
    "%1 firması kuruldu: %2 hareketlik örnek ekstre, uydurma hesap planı ve hazır kurallar. Satıra çift tıklayıp "
    "'Aktarımı Çalıştır' diyebilirsiniz.";
inline constexpr int PENCERE_GENISLIK = 1420;
inline constexpr int PENCERE_YUKSEKLIK = 800;
// The smallest window the pages work in.
inline constexpr int PENCERE_EN_AZ_GENISLIK = 1100;
inline constexpr int PENCERE_EN_AZ_YUKSEKLIK = 650;
inline constexpr int BOLME_BOYUTLARI[] = {760, 420, 420};

class AnaPencere : public QMainWindow, public parca_bildirim::BildirimAlicisi {
    Q_OBJECT
public:
    explicit AnaPencere(QWidget* ust = nullptr);
    ~AnaPencere() override;

    // ---- Constants ----
    static constexpr bool plan_farki_otomatik = true;
    static constexpr int DENETIM_TIK_MS = 1800000;
    static constexpr int GECE_SAATLERI[] = {2, 3, 4, 5};
    static constexpr int _YZ_BEKLE_DENEME = 10;
    static constexpr int _ZINCIR_BEKLE = 20;
    static constexpr int ENT_ARA_MS = 30000;
    static constexpr int ENT_TEKRAR_MS = 1800000;
    static constexpr int ENT_TEKRAR_SINIRI = 16;
    static constexpr int EBEYAN_API_MS = 300000;
    static constexpr int EBEYAN_API_ILK_MS = 90000;
    static constexpr int TUR_MS = 700;
    static constexpr int GUNCELLEME_ILK_MS = 1200;
    static constexpr int KAPANIS_BEKLE_MS = 5000;

    // Qt's platform is "offscreen" (tests may replace the answer).
    static bool ekransiz_mi();
    static std::function<bool()> ekransiz_kancasi;

    // ---- Pages, panes and strips ----
    QSettings* ayarlar = nullptr;
    _Yigin* yigin = nullptr;
    EkranKarsilama* ekran_karsilama = nullptr;
    EkranFirmalar* ekran_firmalar = nullptr;
    // Built on first use or after the first frame (the first frame does not show it).
    TembelSayfa<EkranFirma> ekran_firma;
    EkranToplu* ekran_toplu = nullptr;
    EkranAyKapanisi* ekran_ay = nullptr;
    EkranBeyanname* ekran_beyanname = nullptr;
    EkranMusteriCari* ekran_cari = nullptr;
    EkranEntegrasyon* ekran_entegrasyon = nullptr;
    QVariantMap _beyanname_istek, _mizan_istek, _sifre_istek, _entegrasyon_istek;
    QList<QPointer<isciler::IsYurutucu>> _beyanname_yurutuculer;
    CiktilarPaneli* ciktilar = nullptr;
    SohbetPaneli* sohbet_paneli = nullptr;
    QSplitter* bolme = nullptr;
    parca_rail::ModulSeridi* rail = nullptr;
    QLabel* durum_bilgi = nullptr;
    QTimer* _kilit_zamanlayici = nullptr;
    QPointer<isciler::IsYurutucu> _yedek_yurutucu;
    QTimer* _denetim_zamanlayici = nullptr;
    QTimer* _ebeyan_api_zamanlayici = nullptr;
    QPointer<isciler::IsYurutucu> _beyanname_yurutucu, _ebeyan_api_yurutucu;

    // ---- Data safety, status line, sample and new company ----
    // Lock, lock refresh, library sync, the prepared backup started; run once from the event loop
    // (`_veri_guvenligi_bir_kez`) after the first painted frame, or at the loop's first turn for
    // a window not shown by then; never after the close.
    void _veri_guvenligi();
    void _veri_guvenligi_bir_kez();
    void _yedegi_hazirla();
    bool _veri_guvenligi_yapildi = false;
    // A window on screen whose first frame has not been painted by then takes its data safety
    // after this long.
    static constexpr int ILK_KARE_BEKLE_MS = 2000;
    void _kilidi_tazele();
    void _yedek_bitti(const QVariant& sonuc);
    void _durum_bilgisi_tazele();
    void _demo_kur();
    void _yeni_firma();
    void maliyet_tazele();
    void _geometriyi_yukle();
    void _ekrana_sigdir();
    // The window's minimum: the smallest room the pages work in, on a screen that holds it.
    void _en_azi_kur();
    // The frame's thickness around the client area (an allowance before the frame is known).
    QSize _cerceve_payi() const;

    // ---- The close's left-over thread ----
    // After the close: a worker thread outlived its wait (the log names it). The entry point
    // then ends the process quickly once the event loop is over, its log flushed, rather than
    // tear the thread down.
    bool suren_is_kaldi() const { return _suren_is_kaldi; }
    // ---- Client-account jobs of a client card: trial balances and password lists from Velon ----
    // (ana_pencere_cari.cpp) Each starter answers at once (started, reason); the card hears of
    // the steps and the end through its guarded pointer.
    std::pair<bool, QString> _cari_mizan_al(const MizanIstegi& istek);
    // The next year of the sequence, or its end; false without a sequence or when the strip
    // refused the year.
    bool _cari_mizan_sonraki();
    void _cari_mizan_indi(const QString& yol);
    void _cari_mizan_durdur();
    void _cari_mizan_bitir();
    std::pair<bool, QString> _cari_sifre_velon(const SifreIstegi& istek);
    void _cari_sifre_indi(const QString& yol);
    // The pause between two years of a trial-balance sequence.
    static constexpr int CARI_MIZAN_ARA_MS = 800;
    // The pause in use (a test lengthens it to stop inside it).
    static inline int cari_mizan_ara_ms = CARI_MIZAN_ARA_MS;
    struct CariMizanSirasi;
    struct CariSifreIsi;
    std::shared_ptr<CariMizanSirasi> _mizan_sirasi;
    std::shared_ptr<CariSifreIsi> _sifre_isi;
    bool cari_mizan_suruyor() const { return bool(_mizan_sirasi); }
    bool cari_sifre_suruyor() const { return bool(_sifre_isi); }
    // A step sentence of the strip to the card whose job runs.
    void _cari_is_durumu(const QString& mesaj);

    // ---- Integration runs of the board (ana_pencere_entegrasyon.cpp) ----
    // A board request (or a retry) starts a run: true when the job strip accepted it. The running
    // run is `_entegrasyon_istek` (gecici, otomatik, istek, deneme, zaman, islenen).
    bool _entegrasyon_baslat(const QVariantMap& istek, bool otomatik = false);
    // The resume question: "devam", "bastan" or "vazgec".
    QString _devam_sor(int atlanan, int kalan_firma);
    void _ent_ara_baslat();
    void _ent_ara_durdur();
    // Merges the companies the robot finished so far; how many.
    int _ent_ara_isle();
    // The end of a run; `yol` is the result file, empty when the job failed or was stopped.
    void _entegrasyon_indi(const QString& yol);
    // Schedules the retry of an ended run (its record) for these companies and sources.
    bool _ent_tekrar_kur(const QVariantMap& kosu, const std::map<QString, std::optional<QStringList>>& kaynak_suz,
                         const QString& ozet = {});
    void _ent_tekrar_dene();
    void _ent_tekrar_iptal();
    void _entegrasyon_durdur();
    static constexpr int ENT_BEKLE_MS = 300000;  // a due retry that cannot start yet
    // The intervals in use (tests shorten them).
    int ent_ara_ms = ENT_ARA_MS;
    int ent_tekrar_ms = ENT_TEKRAR_MS;
    int ent_bekle_ms = ENT_BEKLE_MS;
    QVariantMap _ent_tekrar_istek;
    QTimer* _ent_ara_zaman = nullptr;
    QTimer* _ent_tekrar_zaman = nullptr;
    bool _ent_kullanici_durdurdu = false;

    // ---- Handlers of the robot and office parts, not built yet: each posts its notice ----
    // The declaration page's Velon fetch (ana_pencere_beyanname.cpp); whether it started.
    bool _beyanname_al(const QVariantMap& istek, bool otomatik = false);
    // The e-declaration API runs of the declaration page (ana_pencere_beyanname.cpp).
    bool _ebeyan_api_istek(const QVariantMap& istek);
    bool _ebeyan_api_al(int yil, int ay, bool otomatik = false);
    void _ebeyan_api_adim(const QString& mesaj);
    void _ebeyan_api_bitti(const QVariant& sonuc);
    void _ebeyan_api_hata(const QString& mesaj);
    // The schedule's tick at `simdi` (the timers call it with now): whether a timed run started.
    bool _ebeyan_api_zamanli_an(const QDateTime& simdi);
    // The API key: read from Velon's settings, else a token created on the tax portal.
    bool _api_anahtar_al();
    QString _api_anahtar_kaydet(const QString& anahtar, const QString& tc, const QString& kaynak, bool tc_kesin = false);
    void _api_anahtar_velon_bitti(const QString& yol);
    bool _api_token_gib(bool yenile = false);
    void _api_token_adim(const QString& mesaj);
    void _api_token_bitti(const QString& yol, const QString& sebep);
    QString _api_anahtar_hedef;
    QPointer<EbeyanEksikIsi> _api_token_isi;
    void _beyanname_durdur();
    void _ofis_velon_listesi();
    void _velon_baglan();
    void _velon_firmalari(const QString& defter_turu);
    void _firmalar_silindi(const QStringList& firmalar);
    void _rapor_bitti(const QString& firma, const QString& tur, const QString& yol);
    void _plan_adimi(const QString& mesaj);
    bool _velon_ogren(const QString& firma);
    void _isletme_ogren_velon_istendi(const QString& firma);
    // The business-ledger robot jobs (ana_pencere_velon.cpp): true when the job started.
    bool _isletme_ogren_velon(const QString& firma);
    bool _isletme_aktar(const QString& firma, const QString& yol);
    // The transfer job itself (with the robot's extra options), and the question that lets it go
    // on without the duplicate check when Velon's lists could not be read: true when it started.
    bool _isletme_aktarimi_baslat(const QString& firma, const QString& yol, const QStringList& ek);
    bool _isletme_listesiz_sor(const QString& firma, const QString& yol);
    // The summary of a transfer: the text after "[OK]" of the log's last line starting with it.
    static QString _isletme_ozet_satiri(const QString& gunluk);
    // The running learning job (ad, gecici) and transfer job (ad, csv); empty when none.
    QVariantMap _isl_ogren, _isl_aktar;
    // The invoice download from Velon (ana_pencere_fatura.cpp): true when the job started; the
    // outstanding download (firma, yon, bas, bit, gecici) until the strip reports its end.
    bool _fatura_velon_indir_baslat(const QVariantMap& istek);
    void _fatura_velon_durdur();
    QVariantMap _fatura_indir;
    void _bakiye_velon(const QString& firma, const QString& kod);
    void _kasa_muavin(const QString& firma, const QString& kod, const QVariant& bas, const QVariant& bit);

    // ---- Report jobs of Velon and their dispatcher (ana_pencere_velon.cpp) ----
    // The handler that takes a finished report of kind `tur`, by its name; empty: ignored.
    static QString rapor_isleyicisi(const QString& tur, bool mizan_bekliyor, bool kasa_bekliyor);
    void _yevmiye_indi(const QString& ad, const QString& yol);
    void _bakiye_muavin_indi(const QString& ad, const QString& yol);
    void _kasa_muavin_indi(const QString& ad, const QString& yol);
    void _velon_oturum_isi(bool ac);
    bool _isletme_mi(const QString& ad) const;
    static void _gecici_sil(const QString& dizin);
    // Handlers of kinds whose jobs come with other parts: each posts its notice.
    void _fatura_velon_indi(const QString& ad, const QString& yol);
    void _isletme_rapor_indi(const QString& ad, const QString& tur, const QString& yol);
    void _isletme_aktarim_bitti(const QString& ad, const QString& yol);
    void _velon_firma_listesi_indi(const QString& yol);
    void _ofis_velon_listesi_indi(const QString& yol);
    // ---- Companies from Velon's customer list (ana_pencere_velon_firma.cpp) ----
    // The class-filtered list of the book type for the year (0: the working year).
    void _velon_firmalari_yilla(const QString& defter_turu, int yil);
    // Creates the chosen candidates: (keys created, problem sentences).
    QPair<QStringList, QStringList> velon_firmalarini_ekle(const QList<cekirdek::velon_firma_al::Aday>& secilenler,
                                                           const QString& defter_turu);
    // The class-filtered list job's request: book type, year, temporary folder.
    struct FirmaAlIstegi {
        QString tur;
        int yil = 0;
        QString gecici;
    };
    std::optional<FirmaAlIstegi> _firma_al;
    // The whole-list job's temporary folder and year.
    std::optional<std::pair<QString, int>> _ofis_liste_gecici;
    // The balance check's sub-ledger request: company, rule file, temporary folder, the
    // period record, the months of the result panel and whether a Velon name was stored.
    struct BakiyeIstegi {
        QString ad, kural_yolu, gecici;
        std::shared_ptr<cekirdek::bakiye_kontrolu::Donem> donem;
        std::pair<QString, QString> aylar;
        bool esleme = false;
    };
    std::optional<BakiyeIstegi> _bakiye_istek;
    // The cash sub-ledger request {ad, gecici}; empty when none is pending.
    QVariantMap _kasa_istek;

    // ---- Tax-portal jobs of the declaration page (ana_pencere_beyanname.cpp) ----
    // One tax-portal job at a time: the name of the running one (the busy gate), "" when free.
    QString gib_mesgul() const;
    // The e-Beyanname completion of the records whose files did not come from Velon: the
    // targets of the period of `sorgu` ({yil, ay}) or of `anahtarlar` (else the last request's
    // keys); `velon_ozeti` is the Velon phase's line. False when it did not start (the reason,
    // if any, in `_ebeyan_not`).
    bool _ebeyan_eksik_baslat(const QVariantMap& sorgu, const QStringList& anahtarlar = {},
                              const QString& velon_ozeti = {});
    void _ebeyan_eksik_adim(const QString& mesaj);
    void _ebeyan_eksik_bitti(const QString& yol, const QString& sebep);
    // The completion's summary and its state ("tamam", "uyari", "hata"); `r` null: no result.
    static std::pair<QString, QString> ebeyan_ozeti(const cekirdek::beyanname_takip::EbeyanSonucu* r,
                                                    const QString& sebep = {}, bool durduruldu = false);
    QVariantMap _beyanname_son_istek;
    QPointer<EbeyanEksikIsi> _ebeyan_isi;
    QString _ebeyan_gecici, _ebeyan_not;
    // The Velon fetch's end on the strip, and its processing worker's signals.
    void _beyanname_indi(const QString& yol);
    void _beyanname_ilerleme(int yuzde, const QString& mesaj);
    void _beyanname_islendi(const QVariant& sonuc);
    void _beyanname_hata(const QString& mesaj);
    isciler::BeyannameIsleIscisi* _beyanname_isci() const;
    void _beyanname_isle(const QString& yol);
    QString _beyanname_gecici;

    // An action whose part of the program is not built yet: the notice with its label.

    // The notification entry of every screen: the message goes to the strip at the level; the
    // status bar then shows only the open company, or "Hazır".
    void bildir(const QString& mesaj, const QString& seviye = QString::fromLatin1(parca_bildirim::OK)) override;
    // A notice of the user's own action that stays until the user closes it or posts another:
    // the job the action starts next (the run after a statement upload) reports in its own
    // place, the result panel and the outputs card, while it stands.
    void bildir_kalici(const QString& mesaj, const QString& seviye = QString::fromLatin1(parca_bildirim::OK)) override;
    parca_bildirim::BildirimSeridi* bildirim_seridi() const { return bildirim_; }

    // ---- The job slot ----
    using BittiFn = std::function<void(const QVariant& sonuc)>;
    // Runs the job worker `isci` (taken over; dropped when refused). `firma`: the company key
    // or the label of an office-wide job; `etiket`: the job's short label; `bitti_fn`: the
    // result handler; `gorev_no`: an existing (chat-planned) task; `iptal_fn`: raises the
    // worker's cancel flag and gives the dialog a skip button reading `iptal_metni`. False
    // when refused because a job runs.
    bool _basla(isciler::_Isci* isci, const QString& firma, const QString& etiket, BittiFn bitti_fn,
                std::optional<int> gorev_no = std::nullopt, std::function<void()> iptal_fn = {},
                const QString& iptal_metni = QString::fromUtf8(ATLA));
    // Busy: the executor of the last job exists and its thread runs.
    bool is_suruyor() const;

    void _ilerleme_iptal();
    void _is_bitti(const QVariant& sonuc);
    void _is_hata(const QString& mesaj);
    // After the job's result has been handled: the heap's free memory back to the system.
    void _bellegi_birak();
    void _gorev_sonuclandi(int no, const QVariant& sonuc, const std::optional<QString>& hata = std::nullopt);
    void _ilerleme(int yuzde, const QString& mesaj);
    void _ilerlemeyi_kapat();
    // `banka`: the live bank result the page is opened for (it is shown in place of the saved one).
    void _firma_hazirla(const QString& ad, std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> banka = {});
    void _uyari_bildir(const QString& mesaj);
    // The company whose page is shown, the empty text on any other page.
    QString _gosterilen_firma() const;
    // The company page opened `firma`: a notice or status line about another company goes.
    void _firma_acildi(const QString& firma);

    // The error dialog of every slot job.
    void _hata(const QString& mesaj);
    // The path of an unreadable PDF statement named in an error text, or empty.
    static QString okunamayan_ekstre(const QString& mesaj);
    void ekstre_duzeni_tanimla(const QString& yol);

    // Step lines and structured progress of the Velon job strip.
    void _is_durumu(const QString& mesaj);
    void _is_ilerleme(const QVariantMap& veri);

    QPointer<isciler::IsYurutucu> yurutucu;
    QPointer<QProgressDialog> ilerleme_penceresi;
    int calisan_gorev = 0;  // 0: no task yet
    std::optional<qint64> _is_t0;  // monotonic ms
    QString _is_etiketi;
    std::function<void()> _iptal_fn;

    // ---- Navigation, keys, views, company cleanup and the first-run tour ----
    // Every change of the visible page goes through these; a page opener refreshes the page,
    // makes it current, applies the view's splitter state and brings the rail in line.
    static constexpr char BOLME_ANA[] = "pencere/bolme_ana";
    static constexpr char BOLME_FIRMA[] = "pencere/bolme_firma";
    static constexpr char TUR_GOSTERILDI[] = "pencere/tur_gosterildi";
    static constexpr char FIRMA_ACIN[] =
        "Önce bir firma açın — modüller açık firmanın banka hesapları üzerinde çalışır.";
    static constexpr char YENILENDI[] = "Yenilendi";
    static constexpr int YENILENDI_MS = 3000;
    static constexpr char GELISMIS_ACILDI[] =
        "Gelişmiş düğmeler açıldı — Ayarlar › Genel › 'Basit görünüm' ile yeniden gizleyebilirsiniz.";
    static constexpr char TEMIZLIK_MESGUL[] = "Bir iş sürerken temizlik yapılamaz — iş bitince yeniden deneyin.";
    static constexpr char TEMIZLIK_ACILAMADI[] = "Temizlik penceresi açılamadı: %1";
    static constexpr char KISAYOLLAR[] = "Klavye Kısayolları";
    static constexpr char TURU_BASLAT[] = "Tanıtım Turunu Başlat";
    static constexpr char TEST_COKME_DEGISKENI[] = "VELON_TEST_COKME";
    static constexpr char TEST_COKME[] = "VELON_TEST_COKME: kasıtlı sınama istisnası";

    // The window-wide keys (Esc, F5, F1, Ctrl+F, Ctrl+K, Ctrl+Enter and the crash drill).
    void keyPressEvent(QKeyEvent* olay) override;
    // What Ctrl+K says away from an open company: no other company, or to open one first.
    static QString _hizli_gecis_yok();
    void _esc();
    void _yenile();
    void _aramaya_odaklan();
    void _birincil_eylem();
    void _kisayollari_goster();
    // The lines of the shortcuts dialog, the dashes lined up.
    static QString kisayol_metni();

    // Opens a company on the company page (loads it, shows its outputs, company view, rail).
    void firmayi_ac(const QString& firma);
    void _firmalara_don();
    void _karsilamaya_don();
    void beyanname_takibini_ac();
    void musteri_carisini_ac();
    void entegrasyonu_ac();
    // Navigation by a rail or module-card key; a module key without an open company leads to
    // company management with a warning.
    void _raile_git(const QString& anahtar);
    void _raili_tazele();
    void _modul_odagini_yansit();
    // The view of the visible page: the company view (company and batch pages) or the home
    // view, each with its own stored splitter state; the outputs pane only in the company view.
    void _bolmeyi_ayarla();
    // The simple or advanced view applied to the company list and to the company page when built
    // (`yalniz_firma_sayfasi`: to the page alone, as it is built).
    void _gorunumu_uygula(bool yalniz_firma_sayfasi = false);
    void gelismis_gorunume_gec();
    // A pending-job row of the home page or a company note of the month-end page: {firma,
    // hedef ("firma", "z", "entegrasyon"), sirket_id}; leads to the screen, starts nothing.
    void _bekleyen_ise_git(const QVariantMap& is_kaydi);
    void _hizli_firma(const QString& firma);
    void _temizlik(const QString& ad);
    // The first-run tour: the automatic first start and the four stops.
    void _tanitim_ilk();
    void _tanitim_baslat();

    QString _bolme_anahtari;  // settings key of the view now shown; empty before the first
    bool _tur_bakildi = false;  // first show done
    bool _ilk_kare_boyandi = false;  // the first frame painted
    QPointer<tanitim_turu::TanitimTuru> _tur;  // the last tour started

    // ---- Job catalogue: starters and result handlers of single jobs ----
    // Every starter takes the page's arguments and an optional task number (a chat task the
    // user approved) and returns true when its job took the job slot; false when the slot was
    // busy, its gate held it or it had nothing to do.
    bool aktarimi_baslat(const QString& firma, const QString& kural_yolu = {},
                         std::optional<int> gorev_no = std::nullopt);
    bool denetimi_baslat(const QString& firma, const QString& kural_yolu = {},
                         std::optional<int> gorev_no = std::nullopt);
    // `sonuc`: the bank-run result on screen (an AktarimSonucu); nothing happens without one.
    bool yz_baslat(const QString& firma, const QString& kural_yolu, const QVariant& sonuc,
                   std::optional<int> gorev_no = std::nullopt);
    // `kural_yolu`: the account's POS rule file; empty: the main account's.
    bool pos_baslat(const QString& firma, const QString& kural_yolu = {}, std::optional<int> gorev_no = std::nullopt);
    bool mutabakati_baslat(const QString& firma, const QString& kural_yolu = {},
                           std::optional<int> gorev_no = std::nullopt);
    bool ogrenmeyi_baslat(const QString& firma, const QString& kural_yolu = {},
                          std::optional<int> gorev_no = std::nullopt);
    // Decisions: (fingerprint, account code) in order.
    bool ogretmeyi_baslat(const QString& firma, const QList<QPair<QString, QString>>& kararlar,
                          const QString& kural_yolu = {});
    // `aylar` empty: every month; `hesap` empty: every bank account.
    bool yevmiye_baslat(const QString& firma, const QString& yol, const QStringList& aylar = {},
                        const QString& hesap = {}, std::optional<int> gorev_no = std::nullopt);
    // The document and invoice jobs: gates and labels stand; until their core flow exists
    // each posts the not-ready notice and returns false.
    bool z_baslat(const QString& firma, std::optional<int> gorev_no = std::nullopt);
    bool z_okuma_baslat(const QString& firma, const QStringList& yollar, std::optional<int> gorev_no = std::nullopt);
    bool serbest_baslat(const QString& firma, std::optional<int> gorev_no = std::nullopt);
    bool serbest_okuma_baslat(const QString& firma, const QStringList& yollar,
                              std::optional<int> gorev_no = std::nullopt);
    bool gider_okuma_baslat(const QString& firma, const QStringList& yollar,
                            std::optional<int> gorev_no = std::nullopt);
    bool fatura_okuma_baslat(const QString& firma, const QString& yol, std::optional<int> gorev_no = std::nullopt);
    bool fatura_kdv_baslat(const QString& firma, std::optional<int> gorev_no = std::nullopt);
    // `istek`: {firma, yon ("alis" when absent), bas, bit (ISO days)}.
    bool fatura_fis_baslat(const QVariantMap& istek, std::optional<int> gorev_no = std::nullopt);

    // Gates. The AI cap of the reading starters: true (refused, the notice given) when this
    // month's cap is reached; with `yalniz_gorsel` false a set made only of Excel and CSV
    // lists goes on regardless. A failing cost service lets the reading go on.
    bool _yz_hakki_yok(const QStringList& yollar, bool yalniz_gorsel);
    // The cost service's answer (cap reached, its note); tests may replace it.
    static std::function<std::pair<bool, QString>()> yz_hakki_kancasi;
    // ---- Chart sync, the account-add chain and the pending-accounts gate (ana_pencere_plan.cpp) ----
    // Accounts added in the program and not yet sent to Velon go first: true lets the caller go
    // on now; false means it must return (the job was deferred behind the chain, or refused).
    bool _bekleyen_kapisi(const QString& firma, std::function<void()> devam, bool gonderim = false);
    // The chart sync request; whether a robot job (upload or download) started.
    bool _plan_esitle(const QString& ad, std::function<void()> sonra = {}, bool gonderim = false);
    bool _hesap_ekle_baslat(const QString& ad, const QList<cekirdek::hesap_ekle::Bekleyen>& hesaplar,
                            std::function<void()> sonra = {}, bool gonderim = false);
    void _hesap_ekle_yuklendi(const QString& ad, const QString& yol);
    void _hesap_ekle_esitle_baslat();
    // The finished "hesap-plani" job: the chart read for a waiting chain, the sync, the proof.
    void _plan_raporu_indi(const QString& ad, const QString& yol);
    void _plan_indi(const QString& ad, const QString& yol);
    void _hesap_ekle_esitlendi(const QString& ad, const std::optional<cekirdek::plan_esitle::Plan>& velon_plani);
    void _hesap_ekle_bitir(bool tamam, const QString& mesaj);
    void _sonra_calistir(std::function<void()> fn, int deneme = 0);
    QList<cekirdek::hesap_ekle::Bekleyen> _bekleyen_hesaplar(const QString& ad) const;
    std::pair<bool, QString> _hesap_bekleyene_ekle(const QString& ad, const cekirdek::hesap_ekle::Hesap& hesap);
    void _bekleyen_gostergesi(const QString& ad = {});
    // Installs the account-add gate bound to this window (the account picker's door).
    void _hesap_kapisini_kur();
    // The chain record: at most one, none while no chain runs.
    struct HesapEkleIstegi {
        QString firma;
        QList<cekirdek::hesap_ekle::Bekleyen> hesaplar;
        QString gecici;  // the upload's temporary folder; empty in a chain that only syncs
        QString asama;   // "yukle" or "esitle"
        int deneme = 0;  // delayed starts of the chart download
        std::function<void()> sonra;  // the deferred voucher job, or none
        bool gonderim = false;        // the deferred job sends to Velon
        QString velon_notu;
    };
    std::optional<HesapEkleIstegi> _hesap_ekle_istek;
    QString _plan_gecici;          // temporary folder of the running chart download
    bool _plan_esleme_var = false;  // a Velon customer name was stored when it started
    bool _kapi_gec = false;         // true only while a deferred voucher job runs
    static constexpr int ZINCIR_ARA_MS = 300;
    static constexpr int ZINCIR_DENEME = 20;

    // Result handlers. `uretim` false: the audit-only re-check or the AI review, which give no
    // production notice.
    void _banka_bitti(const QVariant& sonuc, bool uretim = true);
    void _pos_bitti(const QVariant& sonuc);
    void _z_bitti(const QVariant& sonuc);
    void _z_okuma_bitti(const QVariant& sonuc);
    void _serbest_bitti(const QVariant& sonuc);
    void _serbest_okuma_bitti(const QVariant& sonuc);
    void _gider_okuma_bitti(const QVariant& sonuc);
    void _fatura_fis_bitti(const QVariant& sonuc);
    void _fatura_kdv_bitti(const QVariant& sonuc);
    void _fatura_okuma_bitti(const QVariant& sonuc);
    void _mutabakat_bitti(const QVariant& sonuc);
    void _ogrenme_bitti(const QVariant& sonuc);
    void _ogretme_bitti(const QVariant& sonuc);
    void _yevmiye_analiz_bitti(const QVariant& sonuc);
    void _yevmiye_ogren_bitti(const QVariant& sonuc);
    // The learn-screen analysis: kept in the suggestion cache and on disk, then opened.
    void _oneri_bitti(const QVariant& sonuc);
    // Opens the learn window on an analysis (an OneriSonucu) and acts on how it closed.
    void _oneri_ac(const QVariant& sonuc);
    // The outputs pane's "Yeniden Üret": output kind, company, rule path (the produced file for
    // invoice vouchers).
    void _yeniden_uret(const QString& tur, const QString& firma, const QString& kural_yolu);

    // The company page made visible in the company view, as the handlers show their results.
    void _firma_sayfasini_goster();
    // Runs `is` once the job slot is free (a handler's own job still ends after it): at once
    // when free, else every 300 ms up to 20 times, then regardless.
    void _slot_bosalinca(std::function<void()> is, int deneme = 0);

    // The notice after a produced voucher file, at UYARI; while a notice of the user's own that
    // started this job stands, it goes to the job's own place instead (`_is_sonucu_yerinde`).
    template <class Sonuc>
    void _yayin_bildir(const Sonuc& sonuc, const QString& ek = {}) {
        _is_bildir(yayin_bildirimi(sonuc.yayin_durumu, sonuc.yayin_adi, ek), QString::fromLatin1(parca_bildirim::UYARI));
    }
    // A job's result notice: to the strip, unless the standing notice that started the job
    // keeps it; then the bank result panel's band carries it in its tooltip.
    void _is_bildir(const QString& mesaj, const QString& seviye);
    // The standing notice started the running job: its result notice stays off the strip.
    bool _kalici_is_bekliyor = false;  // set by `bildir_kalici`, taken by the next `_basla`
    bool _is_kalici_bildirimde = false;
    // Its text from the publication state and name.
    static QString yayin_bildirimi(const QString& yayin_durumu, const QString& yayin_adi, const QString& ek = {});
    // The extra text of a bank run's production notice: the vouchers produced with it (POS,
    // overdraft) and their errors; empty when there are none.
    static QString banka_ek_metni(const cekirdek::banka_akis::AktarimSonucu& S);
    // The notice after the journal write and whether it is a warning (some learnings refused).
    static std::pair<QString, bool> yevmiye_ogren_metni(const cekirdek::yevmiye::YevmiyeOgrenme& S);

    // The Velon journal request's selection {aylar, hesap, gecici (temporary folder), esleme};
    // the analysis result removes `gecici` and clears it.
    QVariantMap _yev_secim;

    // ---- Batch run, upload chain, month-end and statement inbox ----
    // The upload chain: the company whose chain runs (empty: none) and whether its production
    // was started; the last batch result handled (a TopluSonuc; emptied when a chain starts).
    QString _yukleme_zinciri;
    bool _zincir_uretimde = false;
    QVariant _son_toplu;
    // The running inbox scan's executor.
    QPointer<isciler::IsYurutucu> _gelen_yurutucu;
    // The scan the inbox worker runs (tests replace it); empty: the inbox service's own.
    std::function<QList<cekirdek::gelen_kutusu::GelenDosya>()> _gelen_tarayici;
    // The file chooser of bulk loading (tests script it): parent, title, start folder, filter
    // -> the chosen paths. Empty: the system's dialog.
    static std::function<QStringList(QWidget*, const QString&, const QString&, const QString&)> secici;

    // Bulk statement loading for a company; without paths the file chooser asks for them.
    void toplu_yukle(const QString& firma_adi, const QStringList& yollar = {});
    // The batch run: the analysis, or (`uret`) the production of every account behind the
    // pending-accounts gate. An analysis without task number of a company without working bank
    // vouchers starts the upload chain. True when the job took the slot.
    bool toplu_baslat(const QString& firma, bool uret = false, std::optional<int> gorev_no = std::nullopt);
    // The company has a produced bank, overdraft or POS voucher that is not archived; a
    // failure while reading counts as true.
    bool _calisan_banka_fisi_var(const QString& firma) const;
    void _toplu_bitti(const QVariant& sonuc);
    // The chain's production, once the slot's previous thread has ended (300 ms waits, at
    // most _ZINCIR_BEKLE; then the chain is dropped).
    void _zincir_devam(int _deneme = 0);
    // After the chain's production: the statement of the produced account with the most
    // waiting movements; false when none could be opened.
    bool _zincirden_ekstreye(const cekirdek::toplu_akis::TopluSonuc& S);
    // Opens the company with that account selected in the bank tab; false on any failure.
    bool _toplu_hesap_ac(const QString& firma, const QString& kod);
    // The same, then the statement tab with only the waiting movements.
    bool _bekleyenleri_goster(const QString& firma, const QString& kod);
    void _ekstre_bos_suzgec();
    void _ekstre_sekmesine_git();
    // Back from the batch page: to the company of the result shown, else company management.
    void _topludan_don();
    // The batch page made visible in the company view.
    void _toplu_sayfasini_goster();

    // The month-end page: the inbox folder made, the report rebuilt, the page shown, a scan.
    void ay_kapanisini_ac();
    void _ay_firma_ac(const QString& firma, const QString& hedef);
    bool ay_calistir(const QList<cekirdek::bekleyen_isler::CalistirmaHedefi>& hedefler,
                     std::optional<int> gorev_no = std::nullopt);
    // The home page's run-all, after the busy notice or the question; true when it started.
    bool _ana_hepsini_uret(const QList<cekirdek::bekleyen_isler::CalistirmaHedefi>& hedefler);
    void _ana_toplu_firma();
    void _ay_bitti(const QVariant& sonuc);
    // Run targets as the pages pass them: CalistirmaHedefi values, maps {firma, hesap,
    // kural_yolu} or lists of those three texts; anything else is left out.
    static QList<cekirdek::bekleyen_isler::CalistirmaHedefi> hedefleri_coz(const QVariantList& liste);

    // The statement inbox: one background scan at a time, and processing through the slot.
    void gelen_tara();
    void _gelen_tarandi(const QVariant& sonuc);
    bool gelen_isle(const QList<cekirdek::gelen_kutusu::GelenDosya>& gelenler,
                    std::optional<int> gorev_no = std::nullopt);
    void _gelen_islendi(const QVariant& sonuc);

    // ---- Suggestion and AI flows ----
    // The learn screen's analysis cache: key {company, rule file}, value an OneriSonucu. The
    // analysis handlers fill it, a company's clean-up drops its entries; what goes in and what
    // a window is given are copies of their own.
    QMap<QStringList, QVariant> _oneri_onbellek;
    void _onbellege_koy(const cekirdek::oneri::OneriSonucu& S);
    std::optional<cekirdek::oneri::OneriSonucu> _onbellekten_al(const QString& firma, const QString& kural_yolu) const;
    // The company-wide AI job now running was started by the AI pass after a batch run.
    bool _yz_otomatik = false;
    // The AI pass after a batch run has posted its warning once since the program started.
    static inline bool _yz_oto_uyarildi = false;

    // The learn screen of an account (empty rule file: the main account): its cached analysis
    // while the inputs are unchanged (not for a chat task), else the analysis job. False when
    // the job slot refused it.
    bool oneriyi_baslat(const QString& firma, const QString& kural_yolu = {},
                        std::optional<int> gorev_no = std::nullopt);
    // "Bekleyenleri YZ ile Çöz" of one account: always a real AI call, never the cache.
    bool yz_oneri_baslat(const QString& firma, const QString& kural_yolu = {});
    void _yz_oneri_bitti(const QVariant& sonuc);
    // Rule files just written, brought into line on the open result panel.
    void _kurali_ekrana_yansit(const QStringList& yollar);
    // The company-wide AI suggestions; `otomatik`: started by the AI pass (new groups only, the
    // progress dialog's "Atla"). False without a key (nothing sent) or when refused.
    bool firma_yz_baslat(const QString& firma, std::optional<int> gorev_no = std::nullopt, bool otomatik = false);
    // The batch page's AI button for the company shown: `kip` "suruyor", "sakli" or empty
    // (empty without reason: "sakli" when stored suggestions exist).
    void _toplu_yz_durumu(const QString& firma, const QString& kip, const QString& sebep = {});
    // "Önerileri Yeniden Aç": the stored suggestions, without an AI call.
    void _yz_yeniden_ac(const QString& firma);
    // The company-wide result: a QList<HesapSonucu>, or no value when skipped; `sakli`: stored
    // suggestions reopened. The upload chain goes on afterwards, also after a failure.
    void _firma_yz_bitti(const QVariant& liste, bool sakli = false);
    void _firma_yz_bitti_ic(const QVariant& liste, bool sakli = false);
    // The notice after rules were written into `yollar`.
    QString _kural_yazildi_metni(const QString& firma, int toplam, const QStringList& yollar) const;
    // The AI pass after a batch analysis (`sonuc` empty: the last batch result). True when an
    // AI job started; otherwise an upload chain goes on (not while the pass is deferred).
    enum class TopluYz { baslamadi, basladi, ertelendi };
    bool _toplu_sonrasi_yz(const QVariant& sonuc = {}, bool ekransiz_kapi = true, int _deneme = 0);
    TopluYz _toplu_sonrasi_yz_ic(const QVariant& sonuc = {}, bool ekransiz_kapi = true, int _deneme = 0);

    // ---- Settings dialog and its after-effects ----
    // Opens the settings dialog modally, locked while a job of the slot runs, and then carries
    // its after-effects into the window: chat state, status line, view, home page; the program
    // choice; a data-root change (lock hand-over, library sync, company management); the
    // requests for the background Velon login and the e-declaration API key.
    void _ayarlar();

    // ---- Update notice strip and installer update ----
    // The newest known version. A local offer has `yol` (an installer of the installer folder,
    // or a server offer once downloaded); a server offer without it has yet to be downloaded.
    struct GuncellemeTeklifi {
        QString surum;      // "X.Y.Z"
        QString yol;        // installer on disk
        QString dosya_url;  // server offers: download address
        QString sha256;     // server offers: expected digest
        std::optional<qint64> boyut;
        QString notlar;     // server offers: release notes
    };
    std::optional<GuncellemeTeklifi> _guncelleme;  // none until a check finds one
    QFrame* guncelleme_seridi = nullptr;           // the strip above the pages, hidden until an offer
    bicim::EtiketDar* guncelleme_etiketi = nullptr;
    QPushButton* guncelleme_dugmesi = nullptr;       // "Şimdi Güncelle"
    QPushButton* guncelleme_sonra_dugmesi = nullptr;  // "Daha Sonra"
    std::optional<QDate> _gece_kontrol_tarihi;       // date of this window's last night check
    QPointer<isciler::IsYurutucu> _sunucu_yurutucu, _indir_yurutucu;

    // Builds the strip, hidden, for the content column.
    QFrame* _guncelleme_seridi_kur();
    // The first check after the first show: the installer folder, then a forced server check.
    void _guncelleme_kontrol();
    // Makes the offer the current one and shows the strip with its text.
    void _guncelleme_goster(const GuncellemeTeklifi& teklif);
    // One server check at a time in the background; `zorla` skips the core's throttle.
    void _sunucu_kontrol_baslat(bool zorla = false);
    void _sunucu_kontrol_bitti(const QVariant& sonuc);
    // `simdi` lies between 02:00 and 05:59 and no night check was made on its date.
    bool _gece_kontrol_zamani_mi(const QDateTime& simdi = QDateTime::currentDateTime()) const;
    // The 30-minute tick (now), and its work at a given moment.
    void _periyodik_tik();
    void _periyodik_tik_an(const QDateTime& simdi);
    // "Şimdi Güncelle": downloads a server offer, or verifies and starts the installer on disk.
    void _guncelle();
    // Hands the installer to the system's shell, then closes the window and quits.
    void _kurulumu_baslat(const QString& yol);
    void _indir_ilerleme(int yuzde, const QString& mesaj);
    void _indir_bitti(const QVariant& sonuc);
    void _indir_hata(const QString& mesaj);

    // ---- Chat pane and its tasks ----
    // The one conversation of the window, made at its first use and kept for the window's
    // life (its running cost total with it); the chat worker shares it.
    std::shared_ptr<cekirdek::sohbet::Sohbet> sohbet;
    cekirdek::sohbet::Sohbet& _sohbet_motoru();
    QPointer<isciler::IsYurutucu> sohbet_yurutucu;
    // A question of the pane: its bubbles, the busy state and the chat worker with the
    // context of the page in view; refused while the previous question runs.
    void _sohbet_gonder(const QString& metin, const QStringList& gorseller);
    void _sohbet_bitti(const QVariant& cevap);
    void _sohbet_hata(const QString& mesaj);
    // "Yeni Sohbet": the engine forgets its history.
    void _sohbet_sifirla();
    // A task the model filed (already in the task store): its approval card.
    void _sohbet_gorev_istendi(int no, const QString& tur, const QString& firma, const QString& gerekce);
    // The user's decision on a card: refused → `vazgecildi`; approved → the kind's starter
    // with the task number; a start that did not take the slot → `vazgecildi`; a kind
    // without a starter → `hata`.
    void _gorev_karari(int no, bool onaylandi);

protected:
    void closeEvent(QCloseEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    // The status bar's resting text: the open company on the company page, else "Hazır".
    QString _dinlenme_metni() const;

    void _kur_sayfalar();
    void _baglantilari_kur();
    // The company page: made and put in its place in the stack, then its requests wired.
    EkranFirma* _firma_sayfasini_kur();
    void _firma_sayfasini_bagla(EkranFirma* e);
    void _firma_islerini_bagla(EkranFirma* e);
    void _firma_ogrenmeyi_bagla(EkranFirma* e);
    // The requests of the other pages and panes, a step per group.
    void _ofis_baglantilari_kur();
    void _panel_baglantilari_kur();
    void _karsilama_baglantilari_kur();
    void _firmalar_baglantilari_kur();
    void _toplu_ay_baglantilari_kur();
    // The e-declaration API schedule's tick (ana_pencere_beyanname.cpp) at the current time.
    bool _ebeyan_api_zamanli();
    // The lock release and the waits of the close, once (close or destruction).
    void _kapanis_bekle();

    parca_bildirim::BildirimSeridi* bildirim_;
    bool _kapandi = false;
    bool _suren_is_kaldi = false;
    QString _son_tamamlandi;  // the last completion text of the status bar
};

} // namespace arayuz
