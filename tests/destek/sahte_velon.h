#pragma once
// A loopback fake of Velon for the robot's tests: the sign-on host and the application host
// on two free ports of 127.0.0.1, served on a thread of their own (a test may block on a
// robot child while chromium loads pages). Every page is built from a template of the
// resource folder sahte_velon/ and answers from a script that a test sets and `sifirla`
// puts back: the account and its second login step, the customers with their periods, the
// working company, the menu, refused screens, the session's state and what the import,
// report, chart and customer-list screens answer. Every request is recorded with its form
// fields and uploaded files, and so is every action that a page script reports back
// (company switch, 'Fiş Kes', 'Rapor', upload, filter write); the site's own helper paths
// under "/__kayit/" (page helpers, style, action reports) are not in the request record.
//
//   destek::SahteVelon velon;
//   QVERIFY(velon.baslat());
//   robot.setProcessEnvironment(velon.ortam());
//   … the robot runs …
//   QCOMPARE(velon.olay_sayisi("fis_kes"), 1);
//
// Further screens come in through `ekran_ekle`: one template and one handler, by name.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace destek {

// One period of a customer in the period box.
struct VelonDonem {
    QString donem_id;  // DONEM_ID
    QString ilk_gun;   // DD/MM/YYYY
    QString son_gun;   // DD/MM/YYYY
    QString yil() const { return ilk_gun.right(4); }
    QString metin() const { return ilk_gun + QStringLiteral(" - ") + son_gun; }  // the box's text
};

// One client company of the open account.
struct VelonMusteri {
    QString sirket_id;  // SIRKET_ID
    QString kisa_ad;    // as the company box and the list show it
    QString uzun_ad;
    QString vergi_dairesi;
    QString vergi_no;
    QString tc;
    QString sinif;      // class code "1"…"5" of the customer list
    QString aciklama;
    QString kurulus;
    QString kapanis;
    QList<VelonDonem> donemler;
};

// The account the sign-on accepts and its second step.
struct VelonHesap {
    QString uye_no = QStringLiteral("40021");
    QString kullanici = QStringLiteral("robot");
    QString parola = QStringLiteral("Sahte.Parola-1");
    // Base32 two-factor secret; when set, a two-factor screen follows and takes only the code
    // of the current 30-s step (`ikifa_kodu_uret`).
    QString ikifa_anahtari;
    // Security-code screens to pass before the next step; a refused code shows the screen
    // again and does not count.
    int guvenlik_ekrani = 0;
    // Codes that pass a security-code screen; empty: any non-empty code. The image shows the
    // first one.
    QStringList gecen_kodlar;
    bool reddet = false;  // every login is refused with Velon's sentence
    // The next this many loads of the login page never get an answer (a window whose page
    // hangs); counted down by the site.
    int giris_askida = 0;
    // 'GİRİŞ' does nothing: the form stays on screen, filled; the press is recorded as the
    // action "giris_basildi" (a test may then send the form itself).
    bool giris_tepkisiz = false;
};

// One menu record: a raw label (with markup, leading "|" and entities) and its address.
struct VelonMenuKaydi {
    QString etiket;
    QString adres;
};

enum class VelonOturumu {
    Acik,         // application pages answer
    GirisSayfasi, // every application page redirects to the sign-on login page
    HataSayfasi,  // every application page is Velon's error page asking to log in
    Hata500,      // every application page answers status 500
    Askida,       // every application request answers only after `askida_sn` seconds
};

// Per-voucher result of the import screen: the class of the box's span and Velon's sentence.
struct VelonFisSonucu {
    QString sinif;  // "success", "error" or "warning"
    QString mesaj;
};

// What "Fiş Kes" does with the ticked vouchers.
struct VelonKesim {
    enum class Tur {
        Hepsi,    // every voucher is cut, then the cut-finished line
        Bazi,     // the first `kesilen` are cut, the rest get an error; the cut-finished line
        Takilma,  // the first `kesilen` are cut, then nothing more is ever written
        Red,      // every voucher gets `red_cumlesi`, then the cut-failed line (or "0 adet fiş kesildi")
        Sessiz,   // nothing is written at all
        // The first `kesilen` are cut, then the session times out: the import screen gives way
        // to Velon's page "Oturumunuz zaman aşımına uğradı" and every later application page
        // is the error page asking to log in; the rest of the vouchers are never cut.
        OturumDuser,
    };
    Tur tur = Tur::Hepsi;
    int kesilen = 0;
    int aralik_ms = 150;  // pause before each written result (Velon takes some 12 s a voucher)
    // Velon ends its first batch, the first voucher alone, with a cut-finished line of its own
    // ("1 adet fiş kesildi") before it goes on with the rest.
    bool parti_satiri = false;
    bool sifir_satiri = false;  // a refused cut ends with "0 adet fiş kesildi" instead of the cut-failed line
    QString red_cumlesi = QStringLiteral("Fiş tarihi kilitli bir döneme ait, fiş kesilemez.");
    QString hata_cumlesi = QStringLiteral("Hesap kodu bulunamadı.");
};

// The Excel import screen's script.
struct VelonAktarim {
    int ayristirilan = -1;     // vouchers Velon parses; -1: the file's own count, at most 50
    bool liste_gelmez = false; // the voucher list stays empty; only the board gives the count
    QString fiil = QStringLiteral("ayrıştırıldı");  // Velon also writes "ayrışıtırıldı"
    QStringList eski_pano;     // board lines left by an earlier upload of the session
    // 'Kapat' only hides the board: its lines stay in the page and show again, above the new
    // ones, with Velon's next message.
    bool pano_gizlenir = false;
    // The cut writes no board line of its own: the board only shows again, with what it held.
    bool kesim_panoya_yazmaz = false;
    // 'Kapat' does not close the board: a moment later Velon brings these lines of the
    // session's earlier uploads back onto it, below what it shows (an earlier quarter's cut of
    // as many vouchers, say), and they stay there. With a negative pause they come only as the
    // cut begins, after "Fiş Kes".
    QStringList kapatinca_gelen;
    int kapatinca_ms = 400;
    // The board, holding `eski_pano` since the upload, is written anew with the cut's first
    // line (a refused cut writes one only at its end): that line, then the earlier lines again
    // below it.
    bool eski_ilk_satirdan_sonra = false;
    QMap<QString, VelonFisSonucu> on_sonuclar;  // results already in a box after the parse
    // Velon's own numbering: a voucher cut gets this prefix and the next number of the session
    // (V0001, V0002, …) in its list row and on the board; empty: the file's number stays.
    QString velon_no_oneki;
    int velon_no_ilk = 1;  // the next number given; counts on across the uploads of a session
    bool liste_bosalir = false;  // the voucher list is emptied once the cut has ended
    VelonKesim kesim;
};

// A file that a report screen's 'Rapor' answers as a download.
struct VelonRaporDosyasi {
    QString ad;       // file name of the download, e.g. "mizan.xlsx"
    QByteArray icerik;
    QString hata;     // when set: no download, the board shows this error instead
};

// The chart import screen's script.
struct VelonHesapAktarimi {
    enum class Cevap {
        Sayfa,   // the form is sent and a new page shows the answer lines
        Uyari,   // the upload goes in the background and an alert shows the answer lines
        Sessiz,  // the upload goes in the background and never gets an answer
    };
    Cevap cevap = Cevap::Sayfa;
    QString ayrac = QStringLiteral(";");  // the separator box's first value
    bool ayrac_kutusu_yok = false;
    bool ayrac_geri_doner = false;  // the separator box puts its first value back on every change
    bool oturum_duser = false;      // the upload's answer is the sign-on login page (session dropped)
    QStringList satirlar;  // answer lines; empty: "<n> hesap başarıyla aktarıldı." and no errors
};

// The customer list screen's script.
struct VelonMusteriListesi {
    bool filtreyi_yok_say = false;  // the server ignores yil/sinif: empty boxes, every row
    bool gonder_yok = false;        // the page lacks its function gonder
    bool basliklar_tek_hucrede = false;  // all headers in one cell, separated by line breaks
    // When set, the year and class boxes show these whatever was asked (the rows still follow
    // the request).
    std::optional<QString> gosterilen_yil, gosterilen_sinif;
};

// One uploaded file of a multipart form.
struct VelonDosya {
    QString alan;
    QString ad;
    QByteArray icerik;
};

// One request as the site saw it.
struct VelonIstek {
    QString konak;   // "giris" or "uygulama"
    QString yontem;  // "GET", "POST", …
    QString yol;     // without the query
    QList<QPair<QString, QString>> sorgu;
    QList<QPair<QString, QString>> alanlar;  // url-encoded or multipart text fields
    QList<VelonDosya> dosyalar;
    QByteArray govde;  // the body as it came
    QString sorgu_degeri(const QString& ad) const;
    QString alan(const QString& ad) const;  // a form field, else the query's value
};

// One action that a page script reported.
struct VelonOlay {
    QString tur;  // "firma_degistir", "fis_kes", "rapor", "yukle", "filtre", …
    QMap<QString, QString> ayrinti;
    QString konak;
};

// What a screen answers.
struct VelonCevap {
    int durum = 200;
    QByteArray icerik_turu = "text/html; charset=utf-8";
    QByteArray govde;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    int gecikme_ms = 0;  // the answer leaves after this pause (the site stays responsive)

    static VelonCevap html(const QString& sayfa, int durum = 200);
    static VelonCevap yonlendir(const QString& adres);
    static VelonCevap indirme(const QString& ad, const QByteArray& icerik);
    static VelonCevap json(const QByteArray& govde);
};

class SahteVelon;
// A screen's handler: runs on the site's thread with the script locked, may read and change
// the script through the site, and fills its template with `SahteVelon::sayfa`.
using VelonEkranIsleyici =
    std::function<VelonCevap(SahteVelon& site, const VelonIstek& istek, const QString& sablon)>;

class SahteVelon {
public:
    SahteVelon();
    ~SahteVelon();
    SahteVelon(const SahteVelon&) = delete;
    SahteVelon& operator=(const SahteVelon&) = delete;

    bool baslat();  // both listeners on free loopback ports; false when either fails
    void durdur();

    QString giris_adresi() const;    // "http://127.0.0.1:<port>" of the sign-on host
    QString uygulama_adresi() const; // "http://127.0.0.1:<port>" of the application host
    QString giris_url() const;       // the login page
    QString uygulama_url() const;    // the application's frameset
    // The environment of a robot child: this process's plus the loopback address override.
    QProcessEnvironment ortam(const QProcessEnvironment& taban = QProcessEnvironment::systemEnvironment()) const;

    // Back to the default script (account, three customers ALFA, BETA and ÇAĞRI with ALFA's
    // 2026 open, the default menu, an open session) with every record dropped.
    void sifirla();

    // The script.
    void hesap_koy(const VelonHesap& h);
    VelonHesap hesap() const;
    void musteriler_koy(const QList<VelonMusteri>& m);
    QList<VelonMusteri> musteriler() const;
    // Working company and period; an empty period id takes the company's latest period.
    void calisilan_koy(const QString& sirket_id, const QString& donem_id = {});
    QString calisilan_sirket() const;
    QString calisilan_donem() const;
    QString pencere_basligi() const;  // "ALFA [ 2026 ]"
    void menu_koy(const QList<VelonMenuKaydi>& m);
    QList<VelonMenuKaydi> menu() const;
    void menu_ekle(const VelonMenuKaydi& k);
    // Drops every record whose address contains `adres_parcasi`; the number dropped.
    int menu_cikar(const QString& adres_parcasi);
    // The screen whose address (path without "/Velon/") is `yol` answers Velon's error page
    // with a permission sentence; an empty sentence takes the default one.
    void yetki_yok(const QString& yol, const QString& cumle = {});
    static QString varsayilan_yetki_cumlesi();
    void oturum_koy(VelonOturumu o, int askida_sn = 0);
    VelonOturumu oturum() const;
    void sso_takili(bool takili);  // the last sign-on step never leads on
    // The top bar has no `formSubmit` (its "Tamam" submits by a function of its own).
    void form_islevi_yok(bool yok);
    // The top bar answers a company switch only after `ms` (a Velon slow to switch).
    void gecis_gecikmesi_koy(int ms);
    // A company switch is under way: the top bar was submitted and it or a frame it reloads
    // has not loaded yet (at most 30 s after the submission). A test clock that jumps over the
    // robot's sleeps runs at real speed meanwhile, so the robot's waits for the switch are
    // never cut short.
    bool gecis_suruyor() const;
    void aktarim_koy(const VelonAktarim& a);
    // The file 'Rapor' answers on the screen `yol` (e.g. "raporMizanHazirla.do").
    void rapor_koy(const QString& yol, const VelonRaporDosyasi& d);
    // Date field names of the trial balance's form (default tarih_bas and tarih_bit); an empty
    // end name leaves the form with one date input.
    void mizan_tarih_adlari(const QString& ilk, const QString& son);
    void hesap_aktarimi_koy(const VelonHesapAktarimi& h);
    void musteri_listesi_koy(const VelonMusteriListesi& m);

    // A screen of the application host at "/Velon/<yol>", built from `sablon` by `isleyici`.
    // A screen of the same path is replaced. A menu record given here joins the default menu
    // (kept by `sifirla`).
    void ekran_ekle(const QString& yol, const QString& sablon, VelonEkranIsleyici isleyici,
                    const VelonMenuKaydi& menu_kaydi = {});
    // A template of the resource folder (sahte_velon/<ad>), for handlers of later screens.
    static QString kaynak_sablon(const QString& ad);
    // Fills `sablon`: every {{NAME}} with its value, then the site's own fill-ins ({{ORTAK}}:
    // the page helpers and the session object, {{DONEM_BAS}}, {{DONEM_BIT}}, {{BASLIK}}, …).
    // Values are put in as they are: escape text with `h`.
    QString sayfa(const QString& sablon, const QMap<QString, QString>& degerler = {}) const;
    static QString h(const QString& metin);  // HTML-escaped
    // Records an action as if a page script had reported it.
    void olay_ekle(const QString& tur, const QMap<QString, QString>& ayrinti = {});

    // The record.
    QList<VelonIstek> istekler() const;
    // Requests whose path contains `yol_parcasi` (and of the host, when given).
    QList<VelonIstek> istekler(const QString& yol_parcasi, const QString& konak = {}) const;
    int istek_sayisi(const QString& yol_parcasi = {}) const;
    QList<VelonOlay> olaylar() const;
    QList<VelonOlay> olaylar(const QString& tur) const;
    int olay_sayisi(const QString& tur) const;
    void kayitlari_temizle();
    // Velon's books: every voucher cut in this session (since `sifirla`), in the order cut, by
    // the number Velon gave it. A file sent twice is cut twice, as Velon does.
    QStringList kesilen_fisler() const;

    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
};

} // namespace destek
