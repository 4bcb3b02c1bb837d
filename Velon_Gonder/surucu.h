#pragma once
// The robot's WebDriver client, our own over Qt Network: it starts the browser's driver
// program (`chromedriver`) on a free loopback port as a child of the robot, attaches one
// session to the browser that already runs with a DevTools port (the driver opens no window
// of its own) and offers the calls the page toolkit needs, each blocking with a time limit.
//
//   std::unique_ptr<Surucu> s = Surucu::baglan({.port = 9222});
//   s->yukle("http://…");
//   const std::optional<Oge> dugme = s->bul("#fis-kes-btn");
//
// Releasing (`birak`, or destroying the object) ends the session and the driver program;
// the browser, its tabs and the Velon session in it stay. On Linux the driver also ends when
// the robot ends, however it ends.
//
// Errors of the driver come as `SurucuHatasi` carrying WebDriver's error word ("no such
// element", "timeout", …) or one of ours (`ZAMAN_ASIMI`, `BAGLANTI`).
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;
class QProcess;

namespace velon_robot {

// The stop of a job that attaches when the driver program is missing.
inline const QString SURUCU_YOK =
    QStringLiteral("HATA: tarayıcı sürücüsü (chromedriver) bulunamadı — 'chromium-driver' paketi kurulu olmalı.");

class SurucuHatasi : public std::runtime_error {
public:
    SurucuHatasi(QString kod, QString mesaj)
        : std::runtime_error(mesaj.toStdString()), kod_(std::move(kod)), mesaj_(std::move(mesaj)) {}
    // WebDriver's error word, or ZAMAN_ASIMI / BAGLANTI.
    const QString& kod() const noexcept { return kod_; }
    const QString& mesaj() const noexcept { return mesaj_; }
    // The element or frame is not there (any more): nothing was done to the page.
    bool bulunamadi() const;
    // The command's limit passed (the driver's or ours): what it started may have happened.
    bool zaman_asimi() const;

    static inline const QString ZAMAN_ASIMI = QStringLiteral("kalemto: zaman aşımı");
    static inline const QString BAGLANTI = QStringLiteral("kalemto: bağlantı");

private:
    QString kod_;
    QString mesaj_;
};

// A reference to an element of the current document (also a frame element).
struct Oge {
    QString kimlik;
    bool operator==(const Oge& o) const { return kimlik == o.kimlik; }
    // The WebDriver form, as a script argument.
    QJsonObject json() const;
    // An element reference in a script's result, or nothing.
    static std::optional<Oge> jsondan(const QJsonValue& v);
};

struct PencereDikdortgeni {
    int x = 0;
    int y = 0;
    int genislik = 0;
    int yukseklik = 0;
};

// What attaching needs.
struct SurucuAyari {
    quint16 port = 9222;               // the browser's DevTools port on 127.0.0.1
    QString tur = QStringLiteral("chrome");  // "chrome" or "edge": which options the session names
    QString program;                   // the driver program; empty: `surucu_programi(tur)`
    int sure_ms = 40000;               // the limit on starting the driver and the session request
    QString gunluk_yolu;               // the driver's log; empty: `surucu_gunlugu()`
    std::optional<QProcessEnvironment> ortam;  // the driver's environment; empty: this process's
};

// The driver program of this computer for the browser kind, or empty. Here Chromium's driver
// serves every kind.
QString surucu_programi(const QString& tur = QStringLiteral("chrome"));
// The driver's log file inside the run-folder root: the robot's own drivers name it on their
// command line, which tells them apart from anyone else's.
QString surucu_gunlugu();

class Surucu {
public:
    // Starts the driver and attaches the session within `ayar.sure_ms`. A missing driver
    // program stops the job (`Durdurma` with SURUCU_YOK); any other failure raises
    // `SurucuHatasi`.
    static std::unique_ptr<Surucu> baglan(const SurucuAyari& ayar);
    ~Surucu();
    Surucu(const Surucu&) = delete;
    Surucu& operator=(const Surucu&) = delete;

    // Another handle on this session for a job of this process, where a test lends the job the
    // driver it keeps open (starting a driver program takes seconds on a busy machine). The
    // handle starts as a new session would: in the top document of an open window, with the
    // limits a new session sets; it keeps its own counts, alert texts and switch wrapper.
    // Releasing it ends neither the session nor the driver program: it gives the session back
    // with this handle's window (when still open), the top document and this handle's limits.
    std::unique_ptr<Surucu> ortak_tutamac();
    bool ortak() const { return bool(sahip_); }

    // Ends the session and the driver program, never the browser. Errors are ignored; a
    // second call does nothing.
    void birak();
    bool bagli() const { return !oturum_.isEmpty(); }
    qint64 surucu_pid() const;
    quint16 port() const { return ayar_port_; }

    // Frames.
    void ust_belgeye();                   // the top document
    void cerceveye(const Oge& cerceve);   // into a frame element of the current document
    void ust_cerceveye();                 // the parent document

    // Elements of the current document by CSS.
    std::optional<Oge> bul(const QString& css);
    QList<Oge> hepsini_bul(const QString& css);

    // Scripts in the current document: `arguments` are `argumanlar`; the result as JSON
    // (element references as objects, see `Oge::jsondan`).
    QJsonValue betik(const QString& govde, const QJsonArray& argumanlar = {});
    QJsonValue async_betik(const QString& govde, const QJsonArray& argumanlar = {});

    // Element actions.
    void tikla(const Oge& o);  // native click
    void temizle(const Oge& o);
    void tus_gonder(const Oge& o, const QString& metin);  // also a path into a file input

    // Screenshots as PNG bytes.
    QByteArray ekran_goruntusu();
    QByteArray oge_goruntusu(const Oge& o);

    // Windows and tabs.
    QString pencere();
    QStringList pencereler();
    void pencereye_gec(const QString& tutamac);
    QString yeni_pencere(bool sekme = true);  // the new handle; the driver stays where it was
    void pencereyi_kapat();

    // The current tab.
    QString adres();
    QString baslik();
    // Loads an address in the current tab and waits, within the page-load limit, until the new
    // document is complete ("timeout" at the limit; the page keeps loading). Clicks never wait
    // for a load: a navigation a click starts runs on however long it takes.
    void yukle(const QString& adres);

    // Limits of page loads and scripts (milliseconds).
    void sureleri_kur(std::optional<int> sayfa_yukleme_ms, std::optional<int> betik_ms);
    int sayfa_yukleme_ms() const { return sayfa_yukleme_ms_; }
    int betik_ms() const { return betik_ms_; }

    // Alerts. The session dismisses an alert that any other command meets and that command
    // fails with "unexpected alert open"; the alert's text is kept, so no alert goes unseen.
    // `uyari_metni` answers the kept texts first, oldest first, then the open alert's, or
    // nothing. Accepting, dismissing or typing right after a kept text does nothing (that alert
    // is closed already), so an alert that opened meanwhile is never answered unread.
    std::optional<QString> uyari_metni();
    void uyari_kabul();
    void uyari_reddet();
    void uyariya_yaz(const QString& metin);

    PencereDikdortgeni pencere_dikdortgeni();
    void pencere_dikdortgeni_kur(const PencereDikdortgeni& d);
    void buyut();

    // Wraps switching to a tab and opening a new one: `sarmalayici` gets the switch to run and
    // may act around it (a background job hides the window again after it). Empty: none.
    using GecisSarmalayici = std::function<void(Surucu& s, const std::function<void()>& gecis)>;
    void gecis_sarmalayici_kur(GecisSarmalayici sarmalayici) { sarmalayici_ = std::move(sarmalayici); }
    bool gecis_sarili() const { return bool(sarmalayici_); }

    // A DevTools command on the current tab through the driver; its result.
    QJsonObject cdp(const QString& komut, const QJsonObject& parametreler = {});

    // Tests: how many commands of each path were sent (e.g. "/element/{}/click").
    int gonderilen(const QString& yol_kalibi) const;

private:
    Surucu() = default;
    QJsonValue komut_(const QByteArray& yontem, const QString& yol, const QJsonValue& govde, int sure_ms);

    std::unique_ptr<QProcess> surec_;
    // A handle from `ortak_tutamac`: what to give back at release.
    struct Sahip {
        QString pencere;  // the window the session was in; empty: none was open
        int sayfa_yukleme_ms;
        int betik_ms;
    };
    std::optional<Sahip> sahip_;
    // The connection to the driver stays open between commands (the client's thread).
    std::unique_ptr<QNetworkAccessManager> ag_;
    QString taban_;   // "http://127.0.0.1:<driver port>"
    QString oturum_;  // session id
    quint16 ayar_port_ = 0;
    // The limits every session starts with.
    static constexpr int ILK_SAYFA_YUKLEME_MS = 60000;
    static constexpr int ILK_BETIK_MS = 30000;
    int sayfa_yukleme_ms_ = ILK_SAYFA_YUKLEME_MS;
    int betik_ms_ = ILK_BETIK_MS;
    QMap<QString, int> sayac_;
    // The texts of alerts the driver closed when a command met them (it tells so only in that
    // command's error), until `uyari_metni` answers them.
    QStringList kapanan_uyarilar_;
    // The last `uyari_metni` answered a kept text and no command was sent since.
    bool kapali_uyari_okundu_ = false;
    GecisSarmalayici sarmalayici_;
};

// Tests: the driver a test keeps attached to the robot's browser, lent to every job of this
// process that attaches to the browser on its port (a handle of `Surucu::ortak_tutamac`), so
// that no job starts a driver program of its own. Honoured only while the loopback override
// is; nullptr (or a driver on another port): each job starts its own. Forgotten when that
// driver goes.
void hazir_surucu_kur(Surucu* surucu);
Surucu* hazir_surucu();

} // namespace velon_robot
