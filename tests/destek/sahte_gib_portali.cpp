#include "sahte_gib_portali.h"

#include <QAbstractHttpServer>
#include <QBuffer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QSet>
#include <QThread>
#include <QUrlQuery>
#include <mutex>

namespace destek {

namespace {

constexpr char ORTAM[] = "KALEMTO_GIB_TEST_ADRESI";

const QString GIRIS_SAYFASI = QStringLiteral(R"HTML(<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>Dijital Vergi Dairesi — Giriş</title></head>
<body>
<h1>İnternet Vergi Dairesi Girişi</h1>
<form onsubmit="return false">
  <label>Kullanıcı Kodu / TCKN <input id="userid" name="userid" autocomplete="off"></label><br>
  <label>Şifre <input id="sifre" name="sifre" type="password" maxlength="6" inputmode="numeric"
         oninput="this.value = this.value.replace(/[^0-9]/g, '')"></label><br>
  <img alt="captchaImg" src="data:image/png;base64,{{RESIM}}"><br>
  <label>Güvenlik Kodu <input id="dk" name="dk" autocomplete="off"></label><br>
  <button type="button" id="gir">Giriş Yap</button>
</form>
<div id="uyari"></div>
<script>
document.getElementById('gir').addEventListener('click', function () {
  var b = {userid: document.getElementById('userid').value, sifre: document.getElementById('sifre').value,
           dk: document.getElementById('dk').value};
  fetch('/apigateway/auth/giris', {method: 'POST', headers: {'Content-Type': 'application/json'},
                                   body: JSON.stringify(b)})
    .then(function (r) { return r.json(); })
    .then(function (j) {
      if (j.token) { window.sessionStorage.setItem('token', j.token); location.href = '/portal'; return; }
      if (j.hata) {
        var d = document.getElementById('uyari');
        d.innerHTML = '';
        var a = document.createElement('div');
        a.setAttribute('role', 'alert');
        a.textContent = j.hata;
        d.appendChild(a);
      }
    });
});
</script>
</body></html>
)HTML");

const QString PORTAL_SAYFASI = QStringLiteral(R"HTML(<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>Dijital Vergi Dairesi</title></head>
<body><h1>Dijital Vergi Dairesi</h1><p>{{YOL}}</p></body></html>
)HTML");

// e-Beyanname: the page functions the robot relies on, the search form and its result blocks.
const QString EBYN_SAYFASI = QStringLiteral(R"HTML(<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>e-Beyanname</title></head>
<body><h1>e-Beyanname</h1><div id="alan"></div><div id="sonuc"></div>
<script>
var TOKEN = '{{TOKEN}}', sayac = 0;
function getTOKEN() { return TOKEN; }
function beyannameGoruntule() {}
function tahakkukGoruntule() {}
function sgkBildirgeleri() {}
function beyannameAraFormu() {
  if (document.getElementById('taxReturnSearchForm')) return;
  var f = document.createElement('form');
  f.id = 'taxReturnSearchForm';
  f.setAttribute('name', 'taxReturnSearchForm');
  ['sorguTipiN', 'sorguTipiT', 'sorguTipiB', 'sorguTipiP', 'sorguTipiV', 'sorguTipiD', 'sorguTipiZ'].forEach(function (ad) {
    var e = document.createElement('input'); e.type = 'checkbox'; e.name = ad; e.checked = ad === 'sorguTipiV'; f.appendChild(e);
  });
  ['vergiNo', 'tcKimlikNo', 'beyannameTanim', 'donemBasAy', 'donemBasYil', 'donemBitAy', 'donemBitYil',
   'baslangicTarihiGun', 'baslangicTarihiAy', 'baslangicTarihiYil', 'baslangicTarihi',
   'bitisTarihiGun', 'bitisTarihiAy', 'bitisTarihiYil', 'bitisTarihi'].forEach(function (ad) {
    var e = document.createElement('input'); e.type = 'text'; e.name = ad; f.appendChild(e);
  });
  var d = document.createElement('select'); d.name = 'durum';
  [['0', 'Hepsi'], ['1', 'Hatalı'], ['2', 'Onaylandı']].forEach(function (o) {
    var x = document.createElement('option'); x.value = o[0]; x.textContent = o[1]; d.appendChild(x);
  });
  f.appendChild(d);
  document.getElementById('alan').appendChild(f);
}
function baglanti(hucre, metin, tik) {
  var a = document.createElement('a'); a.textContent = metin; a.setAttribute('onclick', tik); hucre.appendChild(a);
}
function taxReturnSearchFormPost() {
  var f = document.getElementById('taxReturnSearchForm'), b = {};
  f.querySelectorAll('input, select').forEach(function (e) { b[e.name] = e.type === 'checkbox' ? (e.checked ? '1' : '') : e.value; });
  fetch('ara', {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify(b)})
    .then(function (r) { return r.json(); })
    .then(function (j) {
      if (j.alert) { alert(j.alert); return; }
      var blok = document.createElement('div'), t = document.createElement('table');
      blok.id = 'bynList' + (++sayac) + '_content';
      (j.satirlar || []).forEach(function (r) {
        var tr = document.createElement('tr');
        tr.id = 'row' + r.oid;
        ['', r.tur, '', '', '', r.donem, '', r.yukleme, '', ''].forEach(function (x) {
          var td = document.createElement('td'); td.textContent = x; tr.appendChild(td);
        });
        if (r.byn !== false) baglanti(tr.children[0], 'B', "beyannameGoruntule('" + r.oid + "')");
        if (r.thk) baglanti(tr.children[8], 'T', "tahakkukGoruntule('" + r.oid + "','" + r.thk + "')");
        if (r.sgk) baglanti(tr.children[9], 'SGK', "sgkBildirgeleri('" + r.oid + "')");
        t.appendChild(tr);
      });
      blok.appendChild(t);
      document.getElementById('sonuc').appendChild(blok);
    });
}
</script></body></html>
)HTML");

// e-Beyan: the sign-on hop and the integration page in its states.
const QString EBEYAN_GIRIS = QStringLiteral(R"HTML(<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>e-Beyan</title></head>
<body><p>Yönlendiriliyor…</p><script>setTimeout(function () { location.replace('/tr/anasayfa'); }, 300);</script></body></html>
)HTML");

const QString EBEYAN_SAYFASI = QStringLiteral(R"HTML(<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>e-Beyan</title></head>
<body>{{GOVDE}}
<script>
function kayit(ad) {
  var x = new XMLHttpRequest(); x.open('POST', '/tr/api/tik', false); x.send(ad); return x.responseText;
}
function diyalog(icerik) {
  var d = document.createElement('div'); d.setAttribute('role', 'dialog'); d.innerHTML = icerik; document.body.appendChild(d); return d;
}
function sil() {
  kayit('Sil');
  diyalog('<p>Token silinsin mi?</p><button id="onay">Onayla</button><button>Vazgeç</button>');
  document.getElementById('onay').addEventListener('click', function () { kayit('Onayla'); location.reload(); });
}
function olustur() {
  var t = JSON.parse(kayit('Oluştur')).token;
  var d = diyalog('<p>Tokeniniz oluşturuldu.</p><pre></pre><button id="kapat">Kapat</button>');
  d.querySelector('pre').textContent = t;
  document.getElementById('kapat').addEventListener('click', function () { kayit('Kapat'); d.remove(); });
}
</script></body></html>
)HTML");

QString yontem_adi(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    default: return QStringLiteral("DİĞER");
    }
}

QByteArray baslik(const QHttpServerRequest& r, const QByteArray& ad) {
    for (const auto& [a, d] : r.headers())
        if (a.compare(ad, Qt::CaseInsensitive) == 0) return d;
    return {};
}

struct Cevap {
    int durum = 200;
    QByteArray tur = "application/json; charset=utf-8";
    QByteArray govde{};
    QByteArray cerez{};  // a Set-Cookie value, when any
};

Cevap html(const QString& metin) { return {200, "text/html; charset=utf-8", metin.toUtf8()}; }

Cevap json(const QJsonObject& o, int durum = 200) { return {durum, "application/json; charset=utf-8", QJsonDocument(o).toJson(QJsonDocument::Compact)}; }

} // namespace

struct SahteGibPortali::Ic {
    mutable std::mutex kilit;
    QList<GibKarar> kararlar;
    QMap<QString, QString> vknler;
    QMap<QString, GibServis> servisler;
    QMap<QString, QByteArray> belgeler;
    QMap<QString, QString> oturumlar;  // token -> user code
    QList<GibIstek> istekler;
    int denemeler = 0;
    QString son_token;
    // e-Beyanname and e-Beyan
    SahteGibPortali::GibArama arama;
    QMap<QString, QString> sgk_detaylari;
    QSet<QString> goruntu_hatalari;
    QList<QMap<QString, QString>> aramalar;
    QStringList goruntuler;
    QString ebyn_token;
    SahteGibPortali::TokenSayfasi token_sayfasi = SahteGibPortali::TokenSayfasi::Olusturulabilir;
    QString yeni_token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3OCJ9.c2lnbmF0dXJlX3NhaHRl");
    QStringList tiklamalar;

    QThread thread;
    QObject* baglam = nullptr;
    QAbstractHttpServer* sunucu = nullptr;
    quint16 port = 0;

    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    QString ebeyan() const { return QStringLiteral("http://localhost:%1").arg(port); }

    Cevap ebyn(const GibIstek& i) {
        if (i.yol == QLatin1String("/eyeks/ara")) {
            QMap<QString, QString> alanlar;
            const QJsonObject b = QJsonDocument::fromJson(i.govde).object();
            for (auto it = b.begin(); it != b.end(); ++it) alanlar.insert(it.key(), it.value().toString());
            aramalar.append(alanlar);
            QJsonObject c = arama ? arama(alanlar) : QJsonObject();
            if (!c.contains(QStringLiteral("alert")) && !c.contains(QStringLiteral("satirlar")))
                c.insert(QStringLiteral("satirlar"), QJsonArray());
            return json(c);
        }
        if (i.yol == QLatin1String("/eyeks/dispatch")) {
            const QUrlQuery q(i.yontem == QLatin1String("POST") ? QString::fromUtf8(i.govde) : i.sorgu);
            const auto al = [&](const char* ad) { return q.queryItemValue(QLatin1String(ad), QUrl::FullyDecoded); };
            if (al("TOKEN") != ebyn_token || ebyn_token.isEmpty()) return {403, "text/plain", "oturum yok"};
            const QString oid = al("beyannameOid");
            if (al("cmd") == QLatin1String("THKESASBILGISGKMESAJLARI")) {
                goruntuler << QStringLiteral("THKESASBILGISGKMESAJLARI ") + oid;
                return html(sgk_detaylari.value(oid));
            }
            const QString komut = al("subcmd");
            const QString ek = !al("tahakkukOid").isEmpty() ? al("tahakkukOid") : al("sgkTahakkukOid");
            goruntuler << QStringLiteral("%1 %2 %3").arg(komut, oid, ek).trimmed();
            if (goruntu_hatalari.contains(komut + QLatin1Char(' ') + oid)) return {500, "text/html", "hata"};
            return {200, "application/pdf", goruntu_pdf(komut, oid, ek)};
        }
        QString s = EBYN_SAYFASI;
        s.replace(QStringLiteral("{{TOKEN}}"), ebyn_token);
        return html(s);
    }

    Cevap ebeyan_sayfasi(const GibIstek& i) {
        if (i.yol == QLatin1String("/tr/login")) return html(EBEYAN_GIRIS);
        if (i.yol == QLatin1String("/tr/api/tik")) {
            const QString ad = QString::fromUtf8(i.govde);
            tiklamalar << ad;
            if (ad == QLatin1String("Onayla")) token_sayfasi = SahteGibPortali::TokenSayfasi::Olusturulabilir;
            if (ad == QStringLiteral("Oluştur")) {
                token_sayfasi = SahteGibPortali::TokenSayfasi::Var;
                return json({{QStringLiteral("token"), yeni_token}});
            }
            return json({});
        }
        QString govde = QStringLiteral("<h1>e-Beyan</h1><p>Hoş geldiniz.</p>");
        if (i.yol == QLatin1String("/tr/kullanici/entegrasyon-yonetimi")) {
            switch (token_sayfasi) {
            case SahteGibPortali::TokenSayfasi::Var:
                govde = QStringLiteral("<h2>Entegrasyon Yönetimi</h2><p>Mevcutta tokeniniz bulunmaktadır.</p>"
                                       "<button onclick=\"sil()\">Sil</button>");
                break;
            case SahteGibPortali::TokenSayfasi::Olusturulabilir:
                govde = QStringLiteral("<h2>Entegrasyon Yönetimi</h2><p>Henüz bir tokeniniz yok.</p>"
                                       "<button onclick=\"olustur()\">Oluştur</button>");
                break;
            case SahteGibPortali::TokenSayfasi::YetkiYok:
                govde = QStringLiteral("<h2>Entegrasyon Yönetimi</h2><p>e-Beyanname gönderme yetkiniz bulunmamaktadır.</p>");
                break;
            case SahteGibPortali::TokenSayfasi::Taninmaz: govde = QStringLiteral("<p>Bakım çalışması sürüyor.</p>"); break;
            }
        }
        QString s = EBEYAN_SAYFASI;
        s.replace(QStringLiteral("{{GOVDE}}"), govde);
        return html(s);
    }

    Cevap isle(const GibIstek& i) {
        std::lock_guard<std::mutex> k(kilit);
        istekler.append(i);
        if (i.yol == QLatin1String("/portal/login")) {
            QString s = GIRIS_SAYFASI;
            s.replace(QStringLiteral("{{RESIM}}"), QString::fromLatin1(captcha_png().toBase64()));
            return {200, "text/html; charset=utf-8", s.toUtf8()};
        }
        if (i.yol == QLatin1String("/portal") || i.yol.startsWith(QLatin1String("/portal/"))) {
            QString s = PORTAL_SAYFASI;
            s.replace(QStringLiteral("{{YOL}}"), i.yol.toHtmlEscaped());
            return {200, "text/html; charset=utf-8", s.toUtf8()};
        }
        if (i.yol == QLatin1String("/apigateway/auth/giris")) {
            ++denemeler;
            const GibKarar karar = kararlar.isEmpty() ? GibKarar::Kabul : kararlar.takeFirst();
            const QJsonObject b = QJsonDocument::fromJson(i.govde).object();
            switch (karar) {
            case GibKarar::Kabul: {
                const QString t = QString::number(QRandomGenerator::global()->generate64(), 16);
                oturumlar.insert(t, b.value(QStringLiteral("userid")).toString());
                son_token = t;
                Cevap c = json({{QStringLiteral("token"), t}});
                c.cerez = (SahteGibPortali::CEREZ + QLatin1Char('=') + t + QStringLiteral("; Path=/")).toUtf8();
                return c;
            }
            case GibKarar::KodYanlis:
                return json({{QStringLiteral("hata"), QStringLiteral("Doğrulama kodu hatalı. Lütfen resimdeki kodu tekrar giriniz.")}});
            case GibKarar::SifreYanlis:
                return json({{QStringLiteral("hata"), QStringLiteral("Kullanıcı kodu veya şifre hatalı.")}});
            case GibKarar::Sessiz: return json({});
            }
        }
        const bool servis = i.yol.startsWith(QLatin1String("/apigateway/"));
        const bool belge = i.yol.startsWith(QLatin1String("/belge/"));
        if (servis || belge) {
            const QString token = i.yetki.startsWith(QLatin1String("Bearer ")) ? i.yetki.mid(7) : QString();
            if (!oturumlar.contains(token)) return json({{QStringLiteral("hata"), QStringLiteral("yetkisiz")}}, 401);
            if (belge) {
                const QString ad = i.yol.mid(7);
                if (!belgeler.contains(ad)) return {404, "text/plain", "yok"};
                return {200, "application/octet-stream", belgeler.value(ad)};
            }
            const QString yol = i.yol.mid(QStringLiteral("/apigateway").size());
            if (servisler.contains(yol)) {
                const auto [durum, govde] = servisler.value(yol)(i.govde);
                return {durum, "application/json; charset=utf-8", govde};
            }
            if (yol == QLatin1String("/auth/tdvd/ebyn-login")) {
                ebyn_token = QString::number(QRandomGenerator::global()->generate64(), 16);
                return json({{QStringLiteral("redirectUrl"), QString(adres() + QStringLiteral("/eyeks/giris?TOKEN=") + ebyn_token)}});
            }
            if (yol == QLatin1String("/auth/tdvd/yeni-ebyn-login"))
                return json({{QStringLiteral("redirectUrl"), QString(ebeyan() + QStringLiteral("/tr/login?kod=1"))}});
            if (yol == QLatin1String("/api/sicil-bilgileri/kisisel-bilgiler")) {
                const QString kullanici = oturumlar.value(token);
                return json({{QStringLiteral("vkn"), vknler.value(kullanici, kullanici)}, {QStringLiteral("tckn"), QString()}});
            }
            return json({{QStringLiteral("hata"), QStringLiteral("servis yok")}}, 500);
        }
        if (i.yol.startsWith(QLatin1String("/eyeks"))) return ebyn(i);
        if (i.yol.startsWith(QLatin1String("/tr/"))) return ebeyan_sayfasi(i);
        return {404, "text/plain", "yok"};
    }
};

namespace {

class GibSunucusu : public QAbstractHttpServer {
public:
    explicit GibSunucusu(SahteGibPortali::Ic* ic) : ic_(ic) {}

protected:
    bool handleRequest(const QHttpServerRequest& r, QTcpSocket* soket) override {
        GibIstek i;
        i.yontem = yontem_adi(r.method());
        i.yol = r.url().path();
        i.sorgu = r.url().query();
        i.govde = r.body();
        i.yetki = QString::fromUtf8(baslik(r, "authorization"));
        const Cevap c = ic_->isle(i);
        QHttpServerResponder y = makeResponder(r, soket);
        y.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(c.durum));
        y.writeHeader("Content-Type", c.tur);
        y.writeHeader("Content-Length", QByteArray::number(c.govde.size()));
        y.writeHeader("Cache-Control", "no-store");
        if (!c.cerez.isEmpty()) y.writeHeader("Set-Cookie", c.cerez);
        y.writeBody(c.govde);
        return true;
    }
    void missingHandler(const QHttpServerRequest& r, QTcpSocket* soket) override {
        makeResponder(r, soket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    SahteGibPortali::Ic* ic_;
};

} // namespace

SahteGibPortali::SahteGibPortali() : ic_(std::make_unique<Ic>()) {}
SahteGibPortali::~SahteGibPortali() { durdur(); }

bool SahteGibPortali::baslat() {
    Ic* ic = ic_.get();
    if (ic->thread.isRunning()) return ic->sunucu != nullptr;
    ic->thread.setObjectName(QStringLiteral("sahte_gib"));
    ic->thread.start();
    ic->baglam = new QObject();
    ic->baglam->moveToThread(&ic->thread);
    bool tamam = false;
    QMetaObject::invokeMethod(ic->baglam, [ic, &tamam] {
        ic->sunucu = new GibSunucusu(ic);
        ic->port = ic->sunucu->listen(QHostAddress::LocalHost, 0);
        tamam = ic->port != 0;
    }, Qt::BlockingQueuedConnection);
    if (!tamam) durdur();
    return tamam;
}

void SahteGibPortali::durdur() {
    Ic* ic = ic_.get();
    if (!ic->thread.isRunning()) return;
    QMetaObject::invokeMethod(ic->baglam, [ic] {
        delete ic->sunucu;
        ic->sunucu = nullptr;
        delete ic->baglam;
        ic->baglam = nullptr;
    }, Qt::BlockingQueuedConnection);
    ic->thread.quit();
    ic->thread.wait();
}

QString SahteGibPortali::adres() const { return ic_->adres(); }

QProcessEnvironment SahteGibPortali::ortam(const QProcessEnvironment& taban) const {
    QProcessEnvironment o = taban;
    o.insert(QString::fromLatin1(ORTAM), adres());
    o.insert(QStringLiteral("KALEMTO_EBEYAN_TEST_ADRESI"), ebeyan_adresi());
    return o;
}

void SahteGibPortali::sifirla() {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->kararlar.clear();
    ic_->vknler.clear();
    ic_->servisler.clear();
    ic_->belgeler.clear();
    ic_->istekler.clear();
    ic_->denemeler = 0;
    ic_->arama = {};
    ic_->sgk_detaylari.clear();
    ic_->goruntu_hatalari.clear();
    ic_->aramalar.clear();
    ic_->goruntuler.clear();
    ic_->token_sayfasi = TokenSayfasi::Olusturulabilir;
    ic_->tiklamalar.clear();
}

void SahteGibPortali::kararlar_koy(const QList<GibKarar>& kararlar) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->kararlar = kararlar;
}

void SahteGibPortali::vkn_koy(const QString& kullanici, const QString& vkn) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->vknler.insert(kullanici, vkn);
}

void SahteGibPortali::servis_koy(const QString& yol, GibServis servis) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->servisler.insert(yol, std::move(servis));
}

void SahteGibPortali::servis_koy(const QString& yol, const QByteArray& json, int durum) {
    servis_koy(yol, [json, durum](const QByteArray&) { return std::pair<int, QByteArray>(durum, json); });
}

QString SahteGibPortali::belge_koy(const QString& ad, const QByteArray& icerik) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->belgeler.insert(ad, icerik);
    return ic_->adres() + QStringLiteral("/belge/") + ad;
}

QList<GibIstek> SahteGibPortali::istekler() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->istekler;
}

QList<GibIstek> SahteGibPortali::istekler(const QString& yol) const {
    QList<GibIstek> l;
    for (const GibIstek& i : istekler())
        if (i.yol == yol) l << i;
    return l;
}

int SahteGibPortali::giris_denemesi() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->denemeler;
}

QString SahteGibPortali::son_token() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->son_token;
}

QByteArray SahteGibPortali::captcha_png() {
    static const QByteArray png = [] {
        QImage resim(120, 40, QImage::Format_RGB32);
        resim.fill(QColor(230, 236, 240));
        for (int x = 10; x < 110; x += 7)
            for (int y = 8; y < 32; ++y) resim.setPixel(x + (y % 3), y, qRgb(40, 60, 90));
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        resim.save(&tampon, "PNG");
        return b;
    }();
    return png;
}

void SahteGibPortali::arama_koy(GibArama arama) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->arama = std::move(arama);
}

void SahteGibPortali::sgk_detay_koy(const QString& oid, const QString& metin) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->sgk_detaylari.insert(oid, metin);
}

void SahteGibPortali::goruntu_hatasi_koy(const QString& subcmd, const QString& oid) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->goruntu_hatalari.insert(subcmd + QLatin1Char(' ') + oid);
}

QList<QMap<QString, QString>> SahteGibPortali::aramalar() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->aramalar;
}

QStringList SahteGibPortali::goruntuler() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->goruntuler;
}

QByteArray SahteGibPortali::goruntu_pdf(const QString& subcmd, const QString& oid, const QString& ek) {
    return "%PDF-1.4\n% " + subcmd.toUtf8() + ' ' + oid.toUtf8() + ' ' + ek.toUtf8() + "\n%%EOF\n";
}

QString SahteGibPortali::ebeyan_adresi() const { return ic_->ebeyan(); }

void SahteGibPortali::token_sayfasi_koy(TokenSayfasi durum) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->token_sayfasi = durum;
}

void SahteGibPortali::yeni_token_koy(const QString& token) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->yeni_token = token;
}

QStringList SahteGibPortali::token_tiklamalari() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->tiklamalar;
}

} // namespace destek
