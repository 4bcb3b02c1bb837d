#pragma once
// A loopback fake of the Digital Tax Office for the tax-portal robot's tests, on a free port of
// 127.0.0.1, served on a thread of its own (a test may block on the robot child while chromium
// loads pages). The login page has the fields "userid", "sifre" (digits only, as the portal's
// six-digit box), "dk", the "captchaImg" data image and "Giriş Yap"; each attempt takes the
// next scripted verdict (accept when none is left) and shows a refusal in "[role=alert]". An
// accepted login puts its token into the page's session storage; the services under
// "/apigateway" answer only that token as bearer, from answers a test scripts by path; links
// under "/belge/" give the scripted documents. Every request is recorded.
//
//   destek::SahteGibPortali gib;
//   QVERIFY(gib.baslat());
//   gib.kararlar_koy({destek::GibKarar::KodYanlis, destek::GibKarar::Kabul});
//   robot.setProcessEnvironment(gib.ortam());
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace destek {

enum class GibKarar {
    Kabul,        // logged in: token set, the page goes to the portal home
    KodYanlis,    // "Doğrulama kodu hatalı. Lütfen resimdeki kodu tekrar giriniz."
    SifreYanlis,  // "Kullanıcı kodu veya şifre hatalı."
    Sessiz,       // nothing happens
};

// One request as the portal saw it.
struct GibIstek {
    QString yontem;
    QString yol;    // without the query
    QString sorgu;  // the query text
    QByteArray govde;
    QString yetki;  // the Authorization header
};

// A scripted service: the request body in, (status, JSON body) out.
using GibServis = std::function<std::pair<int, QByteArray>(const QByteArray& govde)>;

class SahteGibPortali {
public:
    SahteGibPortali();
    ~SahteGibPortali();
    SahteGibPortali(const SahteGibPortali&) = delete;
    SahteGibPortali& operator=(const SahteGibPortali&) = delete;

    bool baslat();
    void durdur();
    QString adres() const;  // "http://127.0.0.1:<port>"
    // This process's environment (or `taban`) plus the robot's loopback address override.
    QProcessEnvironment ortam(const QProcessEnvironment& taban = QProcessEnvironment::systemEnvironment()) const;

    // Every script and record back to the start (sessions stay valid).
    void sifirla();
    // The verdicts of the next login attempts, in order.
    void kararlar_koy(const QList<GibKarar>& kararlar);
    // The taxpayer number the portal reports for a user code (default: the code itself).
    void vkn_koy(const QString& kullanici, const QString& vkn);
    // A service under "/apigateway" (path after it, e.g. "/payment/api/debtinformation/true").
    void servis_koy(const QString& yol, GibServis servis);
    void servis_koy(const QString& yol, const QByteArray& json, int durum = 200);
    // A document behind "/belge/<ad>"; its link.
    QString belge_koy(const QString& ad, const QByteArray& icerik);

    QList<GibIstek> istekler() const;
    // The requests whose path is `yol`.
    QList<GibIstek> istekler(const QString& yol) const;
    int giris_denemesi() const;  // login posts so far
    // The token of the last accepted login.
    QString son_token() const;

    // The captcha image's bytes (a PNG).
    static QByteArray captcha_png();

    // ---- e-Beyanname ("/eyeks/…", reached through the authentication service) ----
    // The answer of a search: the form's fields in, {"alert": text} or {"satirlar": [rows]} out;
    // a row has `oid`, `tur`, `donem` ("MM/YYYY-MM/YYYY"), `yukleme` ("DD.MM.YYYY - HH:MM:SS"),
    // and optionally `thk` (accrual oid), `byn` (default true), `sgk` (default false). No
    // answer scripted: no rows.
    using GibArama = std::function<QJsonObject(const QMap<QString, QString>& alanlar)>;
    void arama_koy(GibArama arama);
    // The SGK detail text of a declaration (the answer of "THKESASBILGISGKMESAJLARI").
    void sgk_detay_koy(const QString& oid, const QString& metin);
    // A viewing command that fails (status 500) for a declaration.
    void goruntu_hatasi_koy(const QString& subcmd, const QString& oid);
    // The searches made: each the form's fields.
    QList<QMap<QString, QString>> aramalar() const;
    // The viewing commands asked: "SUBCMD oid extra", in order.
    QStringList goruntuler() const;
    // The PDF the fake gives for a viewing command.
    static QByteArray goruntu_pdf(const QString& subcmd, const QString& oid, const QString& ek = {});

    // ---- e-Beyan ("http://localhost:<port>/tr/…", another origin of the same server) ----
    QString ebeyan_adresi() const;  // "http://localhost:<port>"
    enum class TokenSayfasi { Olusturulabilir, Var, YetkiYok, Taninmaz };
    void token_sayfasi_koy(TokenSayfasi durum);
    // The token the next "Oluştur" shows.
    void yeni_token_koy(const QString& token);
    // The clicks on the integration page, in order ("Sil", "Onayla", "Oluştur", "Kapat").
    QStringList token_tiklamalari() const;
    // A cookie the portal sets at every accepted login ("gib_oturum").
    static inline const QString CEREZ = QStringLiteral("gib_oturum");

    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
};

} // namespace destek
