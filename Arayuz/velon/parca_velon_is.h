#pragma once
// The "Yapılan iş" strip at the foot of the outputs panel, and the runner of every Velon job
// the main window and the outputs panel start: a voucher send, a report, list or upload job, or
// a session or window job runs as one robot child process of this strip, one at a time. It
// builds the command line (Cekirdek/velon/velon_gonder.h), reads the merged output line by
// line, shows in one line what happens now, keeps the raw lines behind "Ayrıntı" and reports
// the end of each job by signal. It writes no file and reads no result file: after a send it
// only signals, after a report it only passes the result path on.
//
// Everything runs on the GUI thread. A job counts as running from its start until its end is
// reported; every starter refuses (false, nothing changed) meanwhile.
//
// The strip also keeps the robot's Velon session: a job run that finds no session (exit 3 or 4)
// logs in again, in the background from the vault when the credentials are stored, else by
// opening Velon for the user and polling until the login is seen, and then runs again; at most
// two recoveries per job. A security code the robot meets comes to the user in the
// security-code dialog and its answer goes back as one line. An open session is refreshed every
// eight minutes in a second process that never overlaps a job, and a one-second window watch
// brings the robot's off-screen window on screen when the user brings it forward.
#include "Arayuz/velon/robot_satirlari.h"
#include "Cekirdek/firma/firma.h"  // before firma_ciktilar.h, which needs its names
#include "Cekirdek/firma/firma_ciktilar.h"

#include <QFrame>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QProcess;
class QProgressBar;
class QPushButton;
class QTimer;

namespace arayuz {

namespace bicim {
class SaranDugmeler;
}

using velon_is::ilerleme_coz;

namespace velon_is {
// A job's title from its parts joined by " · " (a part may hold " · " itself): empty parts and
// a part already said are left out, so "Müşteri Listesi · Velon" of the company "Velon" reads once.
QString is_basligi(const QStringList& parcalar);
} // namespace velon_is

class VelonIsSeridi : public QWidget {
    Q_OBJECT
public:
    // The sentence of a start refused because a job runs.
    static inline const QString MESGUL = QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince tekrar deneyin.");

    explicit VelonIsSeridi(QWidget* ust = nullptr);
    ~VelonIsSeridi() override;

    // ---- Starters; each returns false and changes nothing while `calisiyor()` ----
    // A voucher send of the output record `kayit` (its `yol`, `donem`, `banka_adi`, `etiket`).
    bool baslat(const QString& firma_adi, const cekirdek::firma::Cikti& kayit, const QString& musteri_adi,
                const QString& vergi_no = {}, const QString& sirket_id = {});
    // A report, list or upload job of kind `tur`; `komut`, when given, runs instead of the report
    // command (only `--arka-plan` is appended), while the kind still picks the result's wording
    // and returns in `rapor_bitti`.
    bool rapor_baslat(const QString& firma_adi, const QString& tur, const QString& etiket, const QString& musteri_adi,
                      const QString& hedef, const QString& sirket_id = {}, const QStringList& ek = {},
                      const QStringList& komut = {});
    // true opens the background session, false closes the robot's browser window; whether the
    // process started.
    bool oturum_isi(bool ac);
    // true brings the robot's window on screen (logging in first when needed), false puts it
    // back off-screen; whether the process started.
    bool pencere_isi(bool goster);

    // ---- Queries and controls ----
    bool calisiyor() const;
    bool mesgul() const { return calisiyor(); }
    // The reason of a failed job from the raw log; never fails.
    QString son_sebep() const;
    // The user's stop.
    void durdur();
    // Returns an idle strip to the status look; false while a job runs.
    bool kapat();
    // The status look with an optional step text and colour; ignored while a job runs.
    void durum_tazele(const QString& mesaj = {}, const QString& renk = {});
    // The caller's own closing line after it processed a report's file; ignored while a job runs.
    void sonuc_bildir(const QString& metin, bool hata = false);

    // ---- The current (or last) job ----
    QString firma_adi;              // company key, "Ofis"/"Velon" for office jobs, empty for session jobs
    cekirdek::firma::Cikti kayit;   // the output record of a send; empty for other jobs
    bool kullanici_durdurdu = false;
    // The run printed the robot's cut step: some vouchers may already be in Velon's books, so
    // the job is never repeated by itself and a resend must be checked in Velon first.
    bool kesim_basladi = false;

    // After a window job the strip returns to the status look this much later.
    int pencere_donus_ms = 4000;

    // ---- Session recovery and refresh ----
    static constexpr int _OTURUM_DENEMESI = 2;  // most recoveries per job
    static constexpr int _GIRIS_ARA_MS = 5000;  // from the end of one manual-login process to the next poll
    static constexpr int _GIRIS_TURU = 40;      // most status polls of one manual-login wait
    static constexpr int TAZELE_MS = 480000;    // refresh period
    static constexpr int IZLEME_MS = 1000;      // window watch period
    // The pause between status polls actually used; tests shorten it.
    int giris_ara_ms = _GIRIS_ARA_MS;
    // The window tracker's two calls of the window watch (the off-screen robot window in front,
    // and bringing it on screen); tests put a stand-in window system here.
    std::function<quintptr()> pencere_onde;
    std::function<bool(quintptr)> pencere_ekrana_al;

    // A silent refresh of an open session; true when it started. The refresh timer calls it.
    bool oturum_tazele();
    // The timers' slots (public so that the offscreen tests, where the timers do not run, can
    // drive them): the next status poll of a manual login and one tick of the window watch.
    void _giris_bekle();
    void _pencere_izle();
    // Whether the session is known open; whether a refresh process runs.
    bool oturum_acik() const { return _oturum_acik; }
    bool tazeleniyor() const;

    // ---- Widgets ----
    QLabel* baslik;
    QPushButton* dugme_ayrinti;
    QPushButton* dugme_durdur;
    bicim::SaranDugmeler* baglanti_seridi;
    QPushButton* dugme_baglan;
    QPushButton* dugme_oturum_kapat;
    QPushButton* dugme_goster;
    QLabel* is_adi;
    QProgressBar* ilerleme;
    QLabel* adim;
    QLabel* sonuc;
    QPlainTextEdit* kayit_alani;

Q_SIGNALS:
    // A send job's own run ended (by itself or through a stop): success is exit code 0; Velon's
    // voucher numbers of the run's last `FIS_NOLARI:` line.
    void bitti(bool basarili, const QStringList& fis_nolari);
    // Exactly once per report job; `yol` is empty when it failed, was stopped or never ran.
    void rapor_bitti(const QString& firma, const QString& tur, const QString& yol);
    void bilgi(const QString& metin);
    void is_durumu(const QString& mesaj);
    void ilerleme_veri(const QVariantMap& veri);
    // The robot verified the company in Velon; the owner stores it at once.
    void kimlik_ogrenildi(const QString& sirket_id, const QString& sirket_adi);

private:
    enum class IsTuru { yok, gonder, rapor, oturum };

    void _kart_kur();
    void _dugmeleri_bagla();
    void _bossa(const std::function<void()>& is);
    void _surecleri_hazirla();
    void _isi_sifirla();
    // The end of a job that did not complete: the step, the reason, the log line, the status.
    void _tamamlanamadi();
    // The strip set for a session or window job of the given label and state text.
    void _oturum_isine_hazirla(const QString& etiket, const QString& durum);
    void _tam_gorunum();
    void _gonderimi_baslat();
    bool _baslat(const QString& kip, QStringList komut);
    void _cikti_var();
    void _surec_bitti(int kod, int durum);
    void _bitti(int kod);
    void _satir_isle(const QString& satir, const QString& kip);
    void _oturum_bitti(const QString& kip, int kod);
    void _sonucu_yaz(int kod);
    void _rapor_sonucu_yaz(const QString& yol);
    void _rapor_bildir(const QString& yol);
    void _captcha_sor(const QString& yol);
    // Session recovery after exit 3 or 4 of a job run; true when it took the job over.
    bool _kurtarma_dene(int kod);
    void _oturum_ac_ve_bekle(int kod, bool elle);
    void _kurtarma_bitti(const QString& kip, int kod);
    void _vazgec(const QString& adim_metni, const QString& durum, const QString& renk);
    void _sonraki_turda(std::function<void()> is);
    void _poll_planla();
    void _gonderim_bildir(bool basarili, const QStringList& fis_nolari);
    void _tazele_bitti(int kod);
    void _tazelemeyi_kes();
    void _adim_yaz(const QString& metin, const QString& renk = {});
    void _sonuc_yaz(const QString& metin, const QString& renk, bool zengin = false);
    void _durdur_dugmesi(bool durdur);
    QString _durum_satiri(const QString& adim_metni) const;
    QString _hata_sebebi() const;

    QProcess* _surec;
    velon_is::SatirBolucu _tampon;
    QString _kip;
    IsTuru _is_turu = IsTuru::yok;
    QString _musteri_adi, _vergi_no, _sirket_id;
    QString _is_etiket;
    QString _rapor_turu, _rapor_hedef;
    QStringList _rapor_ek, _rapor_komut;
    QString _indirilen;
    QStringList _fis_nolari;
    bool _rapor_bildirildi = false;
    bool _gonderim_bildirildi = false;
    QPair<int, int> _ilerleme_tepe{0, 0};
    int _oturum_denemesi = 0;
    bool _giris_bekleniyor = false;
    int _giris_turu = 0;
    bool _aktarim = false;  // a hand-over to the next step waits for the next turn of the event loop
    quint64 _is_no = 0;     // counts job starts and stops, so a late timer of an earlier job does nothing
    QProcess* _tazele;
    QTimer* _izleme_sayaci;
    QTimer* _tazele_sayaci;
    int _izleme_tiki = 0;
    quintptr _onde_robot = 0;  // the off-screen window in front while a job ran
    bool _durduruluyor = false;
    bool _gec_bitis = false;  // a stopped process that outlived the stop's wait
    bool _baslamadi = false;  // the robot could not be started; its failed end comes next turn
    bool _oturum_acik = false;
    bool _velon_gorunur = false;
    quintptr _velon_hwnd = 0;
    QStringList _ham;  // the raw log's lines
    QStringList _elle_satirlar;  // the lines of the manual login's opening, kept out of the raw log
};

} // namespace arayuz
