#include "Velon_Gonder/surucu.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/surec_sorgu.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <utility>

namespace velon_robot {

namespace {

// WebDriver's name of an element reference.
const QString OGE_ANAHTARI = QStringLiteral("element-6066-11e4-a52e-4f735466cecf");
// Extra time a command gets beyond the limit the browser applies itself.
constexpr int PAY_MS = 5000;
constexpr int KOMUT_MS = 30000;
// How often a load looks at the document's state.
constexpr unsigned long YUKLEME_YOKLAMA_MS = 100;

Surucu* HAZIR_SURUCU = nullptr;

QString ilk_satir(const QString& m) {
    const qsizetype i = m.indexOf(QLatin1Char('\n'));
    return (i < 0 ? m : m.left(i)).trimmed();
}

} // namespace

bool SurucuHatasi::bulunamadi() const {
    return kod_ == QLatin1String("no such element") || kod_ == QLatin1String("no such frame") ||
           kod_ == QLatin1String("stale element reference") || kod_ == QLatin1String("detached shadow root");
}

bool SurucuHatasi::zaman_asimi() const {
    return kod_ == ZAMAN_ASIMI || kod_ == QLatin1String("timeout") || kod_ == QLatin1String("script timeout");
}

QJsonObject Oge::json() const { return {{OGE_ANAHTARI, kimlik}}; }

std::optional<Oge> Oge::jsondan(const QJsonValue& v) {
    if (!v.isObject()) return std::nullopt;
    const QString k = v.toObject().value(OGE_ANAHTARI).toString();
    if (k.isEmpty()) return std::nullopt;
    return Oge{k};
}

QString surucu_programi(const QString& tur) {
#ifdef Q_OS_WIN
    return QStandardPaths::findExecutable(tur == QLatin1String("edge") ? QStringLiteral("msedgedriver")
                                                                       : QStringLiteral("chromedriver"));
#else
    Q_UNUSED(tur);
    const QString yol = QStandardPaths::findExecutable(QStringLiteral("chromedriver"));
    if (!yol.isEmpty()) return yol;
    // Debian puts the driver beside the browser's own files as well.
    const QString debian = QStringLiteral("/usr/lib/chromium/chromedriver");
    return QFileInfo(debian).isExecutable() ? debian : QString();
#endif
}

QString surucu_gunlugu() { return QDir(kayit_koku()).filePath(QStringLiteral("surucu.log")); }

std::unique_ptr<Surucu> Surucu::baglan(const SurucuAyari& ayar) {
    const QString program = ayar.program.isEmpty() ? surucu_programi(ayar.tur) : ayar.program;
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) durdur(SURUCU_YOK);
    const qint64 son = simdi_ms() + qMax(1000, ayar.sure_ms);
    auto kalan = [son] { return int(qMax<qint64>(1, son - simdi_ms())); };

    std::unique_ptr<Surucu> s(new Surucu());
    s->ayar_port_ = ayar.port;
    const QString gunluk = ayar.gunluk_yolu.isEmpty() ? surucu_gunlugu() : ayar.gunluk_yolu;
    altyapi::klasor_olustur(QFileInfo(gunluk).absolutePath());
    s->surec_ = std::make_unique<QProcess>();
    QProcess& p = *s->surec_;
    p.setProgram(program);
    // Port 0: the driver takes a free port and names it on its first lines. Only local
    // connections are accepted (the driver's default); the log is kept short.
    p.setArguments({QStringLiteral("--port=0"), QStringLiteral("--log-path=") + QDir::toNativeSeparators(gunluk),
                    QStringLiteral("--append-log"), QStringLiteral("--log-level=SEVERE")});
    p.setProcessEnvironment(ayar.ortam ? *ayar.ortam : QProcessEnvironment::systemEnvironment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    altyapi::cocugu_bize_bagla(p);
    p.start();
    if (!p.waitForStarted(kalan())) {
        const QString neden = p.errorString();
        s->surec_.reset();
        throw SurucuHatasi(SurucuHatasi::BAGLANTI, QStringLiteral("tarayıcı sürücüsü başlatılamadı: %1").arg(neden));
    }
    static const QRegularExpression port_satiri(QStringLiteral("successfully on port (\\d+)"));
    QByteArray cikti;
    int surucu_portu = 0;
    // With port 0 the driver may draw a port that another program takes before the driver has
    // it on both address families, and exits ("port not available"): it is started again, at
    // most twice, within the same limit.
    for (int deneme = 0;; ++deneme) {
        while (surucu_portu == 0) {
            if (p.state() != QProcess::Running) break;
            if (simdi_ms() >= son) break;
            p.waitForReadyRead(qMin(kalan(), 500));
            cikti += p.readAll();
            const QRegularExpressionMatch m = port_satiri.match(QString::fromLocal8Bit(cikti));
            if (m.hasMatch()) surucu_portu = m.captured(1).toInt();
        }
        if (surucu_portu != 0 || p.state() == QProcess::Running || deneme >= 2 || simdi_ms() >= son ||
            !cikti.contains("port not available"))
            break;
        p.waitForFinished(qMin(kalan(), 1000));
        cikti.clear();
        p.start();
        if (!p.waitForStarted(kalan())) break;
    }
    if (surucu_portu == 0) {
        const bool sure = p.state() == QProcess::Running;
        s->birak();
        if (sure)
            throw SurucuHatasi(SurucuHatasi::ZAMAN_ASIMI, QStringLiteral("tarayıcı sürücüsü %1 ms içinde hazır olmadı")
                                                              .arg(ayar.sure_ms));
        throw SurucuHatasi(SurucuHatasi::BAGLANTI,
                           QStringLiteral("tarayıcı sürücüsü açılamadı: %1").arg(QString::fromLocal8Bit(cikti).trimmed()));
    }
    s->taban_ = QStringLiteral("http://127.0.0.1:%1").arg(surucu_portu);

    // The options are named by the driver program: Edge's driver reads its own, Chromium's
    // driver (which serves every kind here) reads Chrome's and would start a browser of its
    // own if they were missing.
    const bool edge_surucusu = QFileInfo(program).baseName().toLower() == QLatin1String("msedgedriver");
    const QString secenek_adi = edge_surucusu ? QStringLiteral("ms:edgeOptions") : QStringLiteral("goog:chromeOptions");
    // Page loads are never waited for by the driver ("none"): a native click returns at once,
    // so a slow navigation it starts is never cancelled at the driver's page-load limit, and
    // `yukle` waits for the document by itself within that limit. An alert that a command
    // meets is dismissed and named in that command's error (see `uyari_metni`).
    const QJsonObject istek{
        {QStringLiteral("capabilities"),
         QJsonObject{{QStringLiteral("alwaysMatch"),
                      QJsonObject{{QStringLiteral("pageLoadStrategy"), QStringLiteral("none")},
                                  {QStringLiteral("unhandledPromptBehavior"), QStringLiteral("dismiss and notify")},
                                  {secenek_adi, QJsonObject{{QStringLiteral("debuggerAddress"),
                                                             QStringLiteral("127.0.0.1:%1").arg(ayar.port)}}}}}}}};
    try {
        const QJsonValue v = s->komut_("POST", QStringLiteral("/session"), istek, kalan());
        s->oturum_ = v.toObject().value(QStringLiteral("sessionId")).toString();
        if (s->oturum_.isEmpty()) throw SurucuHatasi(SurucuHatasi::BAGLANTI, QStringLiteral("oturum numarası gelmedi"));
    } catch (...) {
        s->birak();
        throw;
    }
    s->sureleri_kur(s->sayfa_yukleme_ms_, s->betik_ms_);
    return s;
}

std::unique_ptr<Surucu> Surucu::ortak_tutamac() {
    if (!bagli()) throw SurucuHatasi(SurucuHatasi::BAGLANTI, QStringLiteral("sürücü bağlı değil"));
    std::unique_ptr<Surucu> s(new Surucu());
    s->taban_ = taban_;
    s->oturum_ = oturum_;
    s->ayar_port_ = ayar_port_;
    Sahip sahip{{}, sayfa_yukleme_ms_, betik_ms_};
    try {
        sahip.pencere = s->pencere();
    } catch (const SurucuHatasi& h) {
        if (h.kod() != QLatin1String("no such window")) throw;
    }
    // The window this handle was in may be closed: a new session starts in an open one.
    if (sahip.pencere.isEmpty()) {
        const QStringList l = s->pencereler();
        if (!l.isEmpty())
            s->komut_("POST", QStringLiteral("/window"), QJsonObject{{QStringLiteral("handle"), l.first()}}, KOMUT_MS);
    }
    s->ust_belgeye();
    s->sayfa_yukleme_ms_ = sayfa_yukleme_ms_;
    s->betik_ms_ = betik_ms_;
    if (sayfa_yukleme_ms_ != ILK_SAYFA_YUKLEME_MS || betik_ms_ != ILK_BETIK_MS)
        s->sureleri_kur(ILK_SAYFA_YUKLEME_MS, ILK_BETIK_MS);
    s->sahip_ = sahip;
    return s;
}

Surucu::~Surucu() {
    if (HAZIR_SURUCU == this) HAZIR_SURUCU = nullptr;
    birak();
}

void hazir_surucu_kur(Surucu* surucu) { HAZIR_SURUCU = surucu; }

Surucu* hazir_surucu() { return HAZIR_SURUCU; }

void Surucu::birak() {
    if (sahip_) {
        const Sahip sahip = *std::exchange(sahip_, std::nullopt);
        if (!oturum_.isEmpty()) {
            try {
                if (!sahip.pencere.isEmpty() && pencereler().contains(sahip.pencere))
                    komut_("POST", QStringLiteral("/window"), QJsonObject{{QStringLiteral("handle"), sahip.pencere}}, 5000);
                ust_belgeye();
                if (sayfa_yukleme_ms_ != sahip.sayfa_yukleme_ms || betik_ms_ != sahip.betik_ms)
                    sureleri_kur(sahip.sayfa_yukleme_ms, sahip.betik_ms);
            } catch (...) {
            }
        }
        oturum_.clear();
        taban_.clear();
        ag_.reset();
        return;
    }
    if (!oturum_.isEmpty()) {
        // For a session attached to a running browser this ends only the connection.
        try {
            komut_("DELETE", {}, {}, 5000);
        } catch (...) {
        }
        oturum_.clear();
    }
    if (surec_) {
        if (surec_->state() != QProcess::NotRunning) {
            surec_->terminate();
            if (!surec_->waitForFinished(3000)) {
                surec_->kill();
                surec_->waitForFinished(3000);
            }
        }
        surec_.reset();
    }
    ag_.reset();
}

qint64 Surucu::surucu_pid() const { return surec_ ? surec_->processId() : 0; }

QJsonValue Surucu::komut_(const QByteArray& yontem, const QString& yol, const QJsonValue& govde, int sure_ms) {
    if (taban_.isEmpty()) throw SurucuHatasi(SurucuHatasi::BAGLANTI, QStringLiteral("sürücü bağlı değil"));
    kapali_uyari_okundu_ = false;
    const QString tam = yol == QLatin1String("/session") ? yol : QStringLiteral("/session/") + oturum_ + yol;
    // The command's kind without its ids, for the tests' count.
    static const QRegularExpression kimlikler(QStringLiteral("/element/[^/]+"));
    QString kalip = yol;
    kalip.replace(kimlikler, QStringLiteral("/element/{}"));
    sayac_[kalip] += 1;

    QByteArray veri;
    if (yontem == "POST")
        veri = govde.isUndefined() || govde.isNull()
                   ? QByteArray("{}")
                   : QJsonDocument(govde.toObject()).toJson(QJsonDocument::Compact);
    if (!ag_) ag_ = std::make_unique<QNetworkAccessManager>();
    const HttpCevabi c = yerel_http(yontem, QUrl(taban_ + tam), veri, sure_ms, "application/json; charset=utf-8", ag_.get());
    if (c.zaman_asimi)
        throw SurucuHatasi(SurucuHatasi::ZAMAN_ASIMI, QStringLiteral("sürücü %1 ms içinde cevap vermedi").arg(sure_ms));
    if (c.durum == 0) throw SurucuHatasi(SurucuHatasi::BAGLANTI, QStringLiteral("sürücüye ulaşılamadı: %1").arg(c.hata));
    const QJsonDocument d = QJsonDocument::fromJson(c.govde);
    const QJsonValue deger = d.object().value(QStringLiteral("value"));
    if (c.durum != 200 || (deger.isObject() && deger.toObject().contains(QStringLiteral("error")))) {
        const QJsonObject h = deger.toObject();
        const QString kod = h.value(QStringLiteral("error")).toString(QStringLiteral("unknown error"));
        const QString tam_mesaj = h.value(QStringLiteral("message")).toString(kod);
        QString mesaj = ilk_satir(tam_mesaj);
        if (kod == QLatin1String("unexpected alert open")) {
            // The text may run over several lines: it is taken whole, from the error's data or
            // else from the whole message, never from its first line only.
            std::optional<QString> uyari;
            const QJsonValue veri_metni = h.value(QStringLiteral("data")).toObject().value(QStringLiteral("text"));
            if (veri_metni.isString()) {
                uyari = veri_metni.toString();
            } else {
                static const QRegularExpression metin(QStringLiteral("\\{Alert text\\s*:\\s?(.*)\\}(?:\\s*\\(Session info:[^\\n]*\\))?\\s*$"),
                                                      QRegularExpression::DotMatchesEverythingOption);
                const QRegularExpressionMatch m = metin.match(tam_mesaj);
                if (m.hasMatch()) uyari = m.captured(1);
            }
            // An alert whose text the driver did not name still counts, with an empty text.
            kapanan_uyarilar_.append(uyari.value_or(QString()));
            if (uyari) mesaj = QStringLiteral("unexpected alert open: {Alert text : %1}").arg(*uyari);
        }
        throw SurucuHatasi(kod, mesaj);
    }
    return deger;
}

int Surucu::gonderilen(const QString& yol_kalibi) const { return sayac_.value(yol_kalibi); }

void Surucu::ust_belgeye() { komut_("POST", QStringLiteral("/frame"), QJsonObject{{QStringLiteral("id"), QJsonValue()}}, KOMUT_MS); }

void Surucu::cerceveye(const Oge& cerceve) {
    komut_("POST", QStringLiteral("/frame"), QJsonObject{{QStringLiteral("id"), cerceve.json()}}, KOMUT_MS);
}

void Surucu::ust_cerceveye() { komut_("POST", QStringLiteral("/frame/parent"), QJsonObject{}, KOMUT_MS); }

std::optional<Oge> Surucu::bul(const QString& css) {
    try {
        return Oge::jsondan(komut_("POST", QStringLiteral("/element"),
                                   QJsonObject{{QStringLiteral("using"), QStringLiteral("css selector")},
                                               {QStringLiteral("value"), css}},
                                   KOMUT_MS));
    } catch (const SurucuHatasi& h) {
        if (h.kod() == QLatin1String("no such element")) return std::nullopt;
        throw;
    }
}

QList<Oge> Surucu::hepsini_bul(const QString& css) {
    const QJsonValue v = komut_("POST", QStringLiteral("/elements"),
                                QJsonObject{{QStringLiteral("using"), QStringLiteral("css selector")}, {QStringLiteral("value"), css}},
                                KOMUT_MS);
    QList<Oge> l;
    for (const QJsonValue& e : v.toArray())
        if (const auto o = Oge::jsondan(e)) l.append(*o);
    return l;
}

QJsonValue Surucu::betik(const QString& govde, const QJsonArray& argumanlar) {
    return komut_("POST", QStringLiteral("/execute/sync"),
                  QJsonObject{{QStringLiteral("script"), govde}, {QStringLiteral("args"), argumanlar}}, betik_ms_ + PAY_MS);
}

QJsonValue Surucu::async_betik(const QString& govde, const QJsonArray& argumanlar) {
    return komut_("POST", QStringLiteral("/execute/async"),
                  QJsonObject{{QStringLiteral("script"), govde}, {QStringLiteral("args"), argumanlar}}, betik_ms_ + PAY_MS);
}

void Surucu::tikla(const Oge& o) {
    // The session waits for no page load, so a click that navigates answers at once; the
    // limit still covers a handler that blocks the page.
    komut_("POST", QStringLiteral("/element/%1/click").arg(o.kimlik), QJsonObject{}, sayfa_yukleme_ms_ + PAY_MS);
}

void Surucu::temizle(const Oge& o) {
    komut_("POST", QStringLiteral("/element/%1/clear").arg(o.kimlik), QJsonObject{}, KOMUT_MS);
}

void Surucu::tus_gonder(const Oge& o, const QString& metin) {
    komut_("POST", QStringLiteral("/element/%1/value").arg(o.kimlik), QJsonObject{{QStringLiteral("text"), metin}},
           KOMUT_MS);
}

QByteArray Surucu::ekran_goruntusu() {
    return QByteArray::fromBase64(komut_("GET", QStringLiteral("/screenshot"), {}, KOMUT_MS).toString().toLatin1());
}

QByteArray Surucu::oge_goruntusu(const Oge& o) {
    return QByteArray::fromBase64(
        komut_("GET", QStringLiteral("/element/%1/screenshot").arg(o.kimlik), {}, KOMUT_MS).toString().toLatin1());
}

QString Surucu::pencere() { return komut_("GET", QStringLiteral("/window"), {}, KOMUT_MS).toString(); }

QStringList Surucu::pencereler() {
    QStringList l;
    for (const QJsonValue& v : komut_("GET", QStringLiteral("/window/handles"), {}, KOMUT_MS).toArray()) l << v.toString();
    return l;
}

void Surucu::pencereye_gec(const QString& tutamac) {
    const auto gecis = [&] {
        komut_("POST", QStringLiteral("/window"), QJsonObject{{QStringLiteral("handle"), tutamac}}, KOMUT_MS);
    };
    if (sarmalayici_) {
        // A switch to the tab in use changes nothing.
        if (pencere() == tutamac) return;
        sarmalayici_(*this, gecis);
    } else {
        gecis();
    }
}

QString Surucu::yeni_pencere(bool sekme) {
    QString tutamac;
    const auto ac = [&] {
        const QJsonValue v = komut_("POST", QStringLiteral("/window/new"),
                                    QJsonObject{{QStringLiteral("type"), sekme ? QStringLiteral("tab") : QStringLiteral("window")}},
                                    KOMUT_MS);
        tutamac = v.toObject().value(QStringLiteral("handle")).toString();
    };
    if (sarmalayici_)
        sarmalayici_(*this, ac);
    else
        ac();
    return tutamac;
}

void Surucu::pencereyi_kapat() { komut_("DELETE", QStringLiteral("/window"), {}, KOMUT_MS); }

QString Surucu::adres() { return komut_("GET", QStringLiteral("/url"), {}, KOMUT_MS).toString(); }

QString Surucu::baslik() { return komut_("GET", QStringLiteral("/title"), {}, KOMUT_MS).toString(); }

void Surucu::yukle(const QString& adres) {
    QElapsedTimer gecen;
    gecen.start();
    const auto kalan = [&] { return int(qMax<qint64>(1, sayfa_yukleme_ms_ - gecen.elapsed())); };
    // The document being left is marked, so its own "complete" is never taken for the new
    // one's. A move within the document (only the fragment differs) keeps the mark.
    QString onceki;
    try {
        onceki = betik(QStringLiteral("window.__kalemto_eski_belge = true; return location.href;")).toString();
    } catch (const SurucuHatasi&) {
    }
    const auto parcasiz = [](const QString& a) { return QUrl(a).adjusted(QUrl::RemoveFragment); };
    const bool ayni_belge = QUrl(adres).hasFragment() && !onceki.isEmpty() && parcasiz(onceki) == parcasiz(adres);
    komut_("POST", QStringLiteral("/url"), QJsonObject{{QStringLiteral("url"), adres}}, kalan() + PAY_MS);
    const QString yokla = ayni_belge ? QStringLiteral("return document.readyState;")
                                     : QStringLiteral("return window.__kalemto_eski_belge === true ? 'eski' : document.readyState;");
    QString durum;
    for (;;) {
        try {
            // A document that is being replaced may refuse a script for a moment.
            durum = komut_("POST", QStringLiteral("/execute/sync"),
                           QJsonObject{{QStringLiteral("script"), yokla}, {QStringLiteral("args"), QJsonArray()}},
                           qMin(kalan(), KOMUT_MS) + PAY_MS)
                        .toString();
        } catch (const SurucuHatasi& h) {
            if (h.kod() == SurucuHatasi::BAGLANTI) throw;
            durum.clear();
        }
        if (durum == QLatin1String("complete")) return;
        if (gecen.elapsed() >= sayfa_yukleme_ms_)
            throw SurucuHatasi(QStringLiteral("timeout"),
                               QStringLiteral("sayfa %1 ms içinde yüklenmedi: %2").arg(QString::number(sayfa_yukleme_ms_), adres));
        QThread::msleep(YUKLEME_YOKLAMA_MS);
    }
}

void Surucu::sureleri_kur(std::optional<int> sayfa_yukleme_ms, std::optional<int> betik_ms) {
    QJsonObject o;
    if (sayfa_yukleme_ms) o.insert(QStringLiteral("pageLoad"), *sayfa_yukleme_ms);
    if (betik_ms) o.insert(QStringLiteral("script"), *betik_ms);
    if (o.isEmpty()) return;
    komut_("POST", QStringLiteral("/timeouts"), o, KOMUT_MS);
    if (sayfa_yukleme_ms) sayfa_yukleme_ms_ = *sayfa_yukleme_ms;
    if (betik_ms) betik_ms_ = *betik_ms;
}

std::optional<QString> Surucu::uyari_metni() {
    if (!kapanan_uyarilar_.isEmpty()) {
        const QString t = kapanan_uyarilar_.takeFirst();
        kapali_uyari_okundu_ = true;
        return t;
    }
    try {
        return komut_("GET", QStringLiteral("/alert/text"), {}, KOMUT_MS).toString();
    } catch (const SurucuHatasi& h) {
        if (h.kod() == QLatin1String("no such alert")) return std::nullopt;
        throw;
    }
}

void Surucu::uyari_kabul() {
    if (std::exchange(kapali_uyari_okundu_, false)) return;
    komut_("POST", QStringLiteral("/alert/accept"), QJsonObject{}, KOMUT_MS);
}

void Surucu::uyari_reddet() {
    if (std::exchange(kapali_uyari_okundu_, false)) return;
    komut_("POST", QStringLiteral("/alert/dismiss"), QJsonObject{}, KOMUT_MS);
}

void Surucu::uyariya_yaz(const QString& metin) {
    if (kapali_uyari_okundu_) return;
    komut_("POST", QStringLiteral("/alert/text"), QJsonObject{{QStringLiteral("text"), metin}}, KOMUT_MS);
}

PencereDikdortgeni Surucu::pencere_dikdortgeni() {
    const QJsonObject o = komut_("GET", QStringLiteral("/window/rect"), {}, KOMUT_MS).toObject();
    return {o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
            o.value(QStringLiteral("width")).toInt(), o.value(QStringLiteral("height")).toInt()};
}

void Surucu::pencere_dikdortgeni_kur(const PencereDikdortgeni& d) {
    komut_("POST", QStringLiteral("/window/rect"),
           QJsonObject{{QStringLiteral("x"), d.x},
                       {QStringLiteral("y"), d.y},
                       {QStringLiteral("width"), d.genislik},
                       {QStringLiteral("height"), d.yukseklik}},
           KOMUT_MS);
}

void Surucu::buyut() { komut_("POST", QStringLiteral("/window/maximize"), QJsonObject{}, KOMUT_MS); }

QJsonObject Surucu::cdp(const QString& komut, const QJsonObject& parametreler) {
    return komut_("POST", QStringLiteral("/goog/cdp/execute"),
                  QJsonObject{{QStringLiteral("cmd"), komut}, {QStringLiteral("params"), parametreler}}, KOMUT_MS)
        .toObject();
}

} // namespace velon_robot
