/*
 * Signs in to Velon through a driven browser and brings its application window to a usable state.
 * _kimlikle_gir leads the way: stored credentials, the login form, then _ikinci_adim, which polls
 * the page and answers a security code or a two-step code, and finally _urun_ac, which opens the
 * product if the login did not land in it. The steps share the driver, including its current tab
 * and frame, so a helper that may have entered a frame is followed by a return to the top
 * document. Time limits pass through a common scale, and a dead end is dumped to the record folder
 * before durdur is called.
 */
#include "Velon_Gonder/giris.h"

#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <algorithm>

namespace velon_robot {

namespace {

const QString URUN = QStringLiteral("VELON MALİ MÜŞAVİR PAKETİ");
const QString TAMAM = QStringLiteral("Tamam");

// The words are in capitals without Turkish letters, so k must already have been folded by _kat,
// as katli_metinler does; raw page text would not match.
bool guvenlik_metni(const QString& k) {
    return k.contains(QLatin1String("CAPTCHA")) || k.contains(QLatin1String("GUVENLIK KODU"));
}

QString katli_metinler(Surucu& s) { return _kat(_pencere_metinleri(s).join(QLatin1Char(' '))); }

// A script that fails counts as "no". Callers cannot tell a missing element from a page that is
// just changing, so they ask again instead of concluding from one answer.
bool betik_dogru(Surucu& s, const QString& betik) {
    try {
        return s.betik(betik).toBool();
    } catch (...) {
        return false;
    }
}

// Waits within the (scaled) limit of `sure_sn` seconds, testing every `aralik_ms`, until
// `kosul` holds.
bool bekle(double sure_sn, int aralik_ms, const std::function<bool()>& kosul) {
    return kosul_bekle(sure(int(sure_sn * 1000)), aralik_ms, kosul);
}

// Submits the form of the code box (found again: the box may live in a frame).
bool kutunun_formunu_gonder(Surucu& s) {
    bool gitti = false;
    if (const std::optional<Oge> kutu = _kod_kutusu(s)) {
        try {
            // requestSubmit runs the page's own submit handlers and validation, which submit would
            // bypass; the latter serves only where the former is missing. A box outside any form
            // gives false, and the caller moves on to its next way.
            gitti = s.betik(QStringLiteral("var f = arguments[0].form; if (!f) return false;"
                                           "if (f.requestSubmit) f.requestSubmit(); else f.submit(); return true;"),
                            {kutu->json()})
                        .toBool();
        } catch (...) {
        }
    }
    // Finding the box may have left the driver inside its frame, so the way back is taken on
    // success and failure alike.
    _ust_belgeye_don(s);
    return gitti;
}

// Types a code into the box, then "Tamam" in the top document (8 s), else the box's form.
void kodu_gonder(Surucu& s, const Oge& kutu, const QString& kod, bool enter_ile) {
    // Keystrokes vanish without an error in an off-screen window: the code is written in the
    // verified tiers, and a code that did not land is never sent.
    if (!_alani_yaz(s, kutu, kod)) throw ZamanAsimi(QStringLiteral("kod kutuya yazılamadı"));
    // The box may be in a frame while the button is in the top document, so the driver has to
    // leave the frame before the click.
    s.ust_belgeye();
    try {
        _tikla(s, TAMAM, 8, false, false);
        return;
    } catch (const ZamanAsimi&) {
    }
    // Reached only when the button did not turn up in time; other driver errors go to the caller.
    // The form is tried next, and the key press last and only with enter_ile, which the security
    // code sets and the two-step code does not.
    if (kutunun_formunu_gonder(s) || !enter_ile) return;
    if (const std::optional<Oge> k = _kod_kutusu(s)) s.tus_gonder(*k, QString(QChar(0xE007)));
    _ust_belgeye_don(s);
}

// The two project exceptions carry their text as a QString and are asked for it directly; anything
// else is read from what() as UTF-8.
QString hata_metni(const std::exception& e) {
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->mesaj();
    if (const auto* z = dynamic_cast<const ZamanAsimi*>(&e)) return z->mesaj();
    return QString::fromUtf8(e.what());
}

} // namespace

// Takes folded page text and returns the sentence to show, or an empty string when there is no
// rejection. Only a fragment is searched, so the wording before it may vary.
QString giris_hatasi(const QString& k) {
    return k.contains(QLatin1String("VEYA PAROLA HATALI")) ? QStringLiteral("Müşteri No, Kullanıcı Adı veya Parola hatalıdır")
                                                           : QString();
}

// Takes folded text. A page that still shows both login labels is the login form, even if it
// mentions two-step login: "UYE NUMARASI PAROLA 2FA" gives false, "DOGRULAMA KODU" alone gives
// true.
bool iki_fa_ekrani_mi(const QString& k) {
    if (k.contains(QLatin1String("UYE NUMARASI")) && k.contains(QLatin1String("PAROLA"))) return false;
    static const QStringList sozler{QStringLiteral("DOGRULAMA KODU"), QStringLiteral("IKI ASAMALI"), QStringLiteral("AUTHENTICATOR"),
                                    QStringLiteral("6 HANE"), QStringLiteral("2FA")};
    return std::any_of(sozler.begin(), sozler.end(), [&](const QString& s) { return k.contains(s); });
}

// True while the login form is on screen with a member number in it, which after pressing GİRİŞ
// means that the page has not moved on. offsetParent is null for an element that is not displayed,
// so a hidden form does not count.
bool _giris_formu_dolu(Surucu& s) {
    return betik_dogru(s, QStringLiteral("var m = document.getElementById('musteriNo'), p = document.getElementById('parola');"
                                         "return !!(m && p && m.value && m.offsetParent !== null && p.offsetParent !== null);"));
}

// Looks for the image by its id and, failing that, by its address. Being present is not enough: it
// must also be displayed.
bool _captcha_resmi_gorunur(Surucu& s) {
    return betik_dogru(s, QStringLiteral("var r = document.getElementById('captcha');"
                                         "if (!r) { var l = document.images; for (var i = 0; i < l.length; i++)"
                                         "  if (String(l[i].src).indexOf('captchaImage') >= 0) { r = l[i]; break; } }"
                                         "return !!(r && r.offsetParent !== null);"));
}

bool _captcha_ekranda(Surucu& s) { return _captcha_resmi_gorunur(s) || guvenlik_metni(katli_metinler(s)); }

// Judges by the address alone. An error from the driver is deliberately let through, because
// _ikinci_adim takes it as a closed browser.
bool _giris_yapildi(Surucu& s) {
    const QString adres = s.adres();
    return adres.contains(QLatin1String("main.erp")) || velon_uygulamasi_mi(adres);
}

// Returns the first visible, enabled text-like input of the first frame that has one; an input
// without a type counts as text. It does not check what the input is for, so call it only once a
// code screen has been recognised. Afterwards the driver may be in that frame, and the caller has
// to lead it back.
std::optional<Oge> _kod_kutusu(Surucu& s) {
    static const QString BUL = QStringLiteral(
        "var l = document.querySelectorAll('input');"
        "for (var i = 0; i < l.length; i++) {"
        "  var e = l[i], t = (e.getAttribute('type') || '').toLowerCase();"
        "  if (t && t !== 'text' && t !== 'tel' && t !== 'number') continue;"
        "  if (e.disabled || e.offsetParent === null) continue;"
        "  var st = window.getComputedStyle(e); if (st.visibility === 'hidden' || st.display === 'none') continue;"
        "  return e;"
        "}"
        "return null;");
    return _frame_bul(s, [](Surucu& d) -> std::optional<Oge> { return Oge::jsondan(d.betik(BUL)); });
}

// Searches again on each round, since an element found earlier may have been redrawn. A failed
// click is just another round; false means that no click succeeded within the limit.
bool _native_tikla(Surucu& s, const QString& metin, double sure_sn) {
    const Bulucu bulucu = _metin_bulucu(metin);
    return bekle(sure_sn, 1000, [&] {
        bool tamam = false;
        if (const std::optional<Oge> o = _frame_bul(s, bulucu)) {
            try {
                s.tikla(*o);
                tamam = true;
            } catch (...) {
            }
        }
        _ust_belgeye_don(s);
        return tamam;
    });
}

// Goes through the tabs and stops on the first with a ready interface, leaving the driver there.
// On false the driver stays on whichever tab was visited last, which _urun_ac has to undo. The
// inner catch lets one closing tab be skipped without giving up the others.
bool _velon_penceresi_var(Surucu& s) {
    try {
        for (const QString& sekme : s.pencereler()) {
            try {
                s.pencereye_gec(sekme);
                if (_velon_arayuzu_hazir(s)) return true;
            } catch (...) {
            }
        }
    } catch (...) {
    }
    return false;
}

// Saves a picture of the security code and returns its path, or an empty string if no file came
// about. With the box at height 400 and images at 350 and 420, the distances are 50 and 20, so the
// second is taken; icons and large banners fall outside the size limits.
QString _captcha_resmi(Surucu& s, const QString& dizin) {
    // Images first, then canvases, of the box's document; of a plausible size; nearest the box
    // vertically (the first found wins a tie).
    static const QString SEC = QStringLiteral(
        "var kutu = arguments[0], ky = kutu.getBoundingClientRect().top, en = null, fark = Infinity;"
        "var adaylar = Array.prototype.slice.call(document.querySelectorAll('img'))"
        "  .concat(Array.prototype.slice.call(document.querySelectorAll('canvas')));"
        "for (var i = 0; i < adaylar.length; i++) {"
        "  var e = adaylar[i]; if (e.offsetParent === null) continue;"
        "  var r = e.getBoundingClientRect();"
        "  if (r.width < 40 || r.width > 600 || r.height < 15 || r.height > 250) continue;"
        "  var f = Math.abs(r.top - ky); if (f < fark) { fark = f; en = e; }"
        "}"
        "return en;");
    const QString yol = QDir(dizin).filePath(QStringLiteral("captcha_%1.png").arg(QTime::currentTime().toString(QStringLiteral("HHmmss"))));
    try {
        QByteArray png;
        // The picture must be taken while the driver is still in the box's frame, as the element
        // belongs to that document. The return to the top comes after it.
        if (const std::optional<Oge> kutu = _kod_kutusu(s)) {
            if (const std::optional<Oge> resim = Oge::jsondan(s.betik(SEC, {kutu->json()}))) png = s.oge_goruntusu(*resim);
        }
        // If no image qualifies, the whole window is photographed, so the person asked still has
        // something to read the code from.
        if (png.isEmpty()) {
            s.ust_belgeye();
            png = s.ekran_goruntusu();
        }
        _ust_belgeye_don(s);
        QFile f(yol);
        if (!png.isEmpty() && f.open(QIODevice::WriteOnly)) f.write(png);
    } catch (...) {
        _ust_belgeye_don(s);
        return {};
    }
    return QFileInfo::exists(yol) ? yol : QString();
}

// Calls the page's own refresh function, if it has one, and passes on the choice of black and
// white. The pause follows in either case, so that the next picture does not catch the old image.
void _captcha_yenile(Surucu& s, bool siyah_beyaz) {
    try {
        s.ust_belgeye();
        s.betik(QStringLiteral("if (typeof captcha_yenile === 'function') captcha_yenile(arguments[0]); return true;"),
                {siyah_beyaz});
    } catch (...) {
    }
    uyu(sure(1500));
}

// Shows the code to the user, serves requests for a new image and types the answer. True means
// only that the code was sent; whether Velon accepted it shows on the next pass of _ikinci_adim.
bool _captcha_gec(Surucu& s, const QString& dizin) {
    QString resim = _captcha_resmi(s, dizin);
    QString cevap;
    int yenileme = 0;
    for (;;) {
        cevap = _captcha_sor(resim);
        if (cevap != CAPTCHA_YENI && cevap != CAPTCHA_SB) break;
        // Counted before the comparison: with a limit of 3, three new images are fetched and the
        // fourth request ends the loop.
        if (++yenileme > _CAPTCHA_YENILEME) {
            yaz(QStringLiteral("  Güvenlik kodu %1 kez yenilendi, girilmedi.").arg(_CAPTCHA_YENILEME));
            // The answer still holds the request marker here; emptied, it takes the "not entered"
            // path below and is not typed as a code.
            cevap.clear();
            break;
        }
        const bool sb = cevap == CAPTCHA_SB;
        yaz(QStringLiteral("  … yeni güvenlik kodu isteniyor") + (sb ? QStringLiteral(" (siyah-beyaz)") : QString()));
        _captcha_yenile(s, sb);
        resim = _captcha_resmi(s, dizin);
    }
    if (cevap.isEmpty()) {
        yaz(QStringLiteral("  Güvenlik kodu girilmedi."));
        return false;
    }
    // The box is looked up only now, because taking the pictures returned the driver to the top
    // document and a refresh may have changed the page.
    const std::optional<Oge> kutu = _kod_kutusu(s);
    if (!kutu) {
        _ust_belgeye_don(s);
        yaz(QStringLiteral("  [!] Güvenlik kodu kutusu bulunamadı."));
        return false;
    }
    try {
        kodu_gonder(s, *kutu, cevap, true);
    } catch (const std::exception& e) {
        _ust_belgeye_don(s);
        yaz(QStringLiteral("  [!] Güvenlik kodu girilemedi (%1).").arg(hata_metni(e)));
        return false;
    }
    _ust_belgeye_don(s);
    yaz(QStringLiteral("  … güvenlik kodu girildi, Velon yanıtı bekleniyor"));
    return true;
}

// Opens the login page and fills in the form as one named step of _adim, which also receives the
// instruction for doing it by hand. A failure to set the time limits is ignored, as the login can
// go on without them.
void _giris_formu_doldur(Surucu& s, const QString& dizin, const Kimlik& kimlik) {
    try {
        s.sureleri_kur(sure(40000), std::nullopt);
    } catch (...) {
    }
    s.ust_belgeye();
    s.yukle(GIRIS_URL());
    _adim(
        s, dizin, QStringLiteral("giriş bilgileri"),
        [&] {
            const QList<QPair<QString, QString>> alanlar{{QStringLiteral("musteriNo"), kimlik.uye_no},
                                                         {QStringLiteral("kullaniciAdi"), kimlik.kullanici_adi},
                                                         {QStringLiteral("parola"), kimlik.parola}};
            for (const auto& [kimlik_adi, deger] : alanlar) {
                // Each field is searched from the top document again, since the previous one may
                // have led into a frame. A missing field and one that did not take its text are
                // treated alike, so GİRİŞ is pressed only after all three were written.
                const std::optional<Oge> o = _frame_bul(s, _css_bulucu(QLatin1Char('#') + kimlik_adi));
                const bool yazildi = o && _alani_yaz(s, *o, deger);
                _ust_belgeye_don(s);
                if (!yazildi)
                    throw ZamanAsimi(QStringLiteral("'%1' alanı doldurulamadı (üç yol da denendi: tuş tuş yazım · tarayıcı metin "
                                                    "girişi · doğrudan değer). Velon bu hesapta EKRAN KLAVYESİ istiyor olabilir")
                                         .arg(kimlik_adi));
            }
            _tikla(s, QStringLiteral("GİRİŞ"), 25);
        },
        QStringLiteral("üye no / kullanıcı adı / parolayı yazıp GİRİŞ'e basın"));
}

// Polls after the form was sent until the application's address appears. The order of the tests
// matters: success, then a button that did nothing, a rejected password, the security code and
// last the two-step code. Whatever is handled goes back to the top to read the page afresh;
// returning normally means signed in.
void _ikinci_adim(Surucu& s, const QString& dizin, bool gizli) {
    // son is the overall deadline. form_basi marks when a reaction was last expected and starts
    // anew after each security code; son_cizim spaces out the forced redraws. The two counters are
    // separate, so security codes do not use up two-step attempts.
    qint64 son = simdi_ms() + sure(_GIRIS_SN * 1000);
    bool uyarildi = false;
    int kodlar = 0;
    int ikifa_kodlari = 0;
    qint64 form_basi = simdi_ms();
    qint64 son_cizim = form_basi;
    while (simdi_ms() < son) {
        bool girildi = false;
        try {
            girildi = _giris_yapildi(s);
        } catch (...) {
            durdur(QStringLiteral("Tarayıcı kapatıldı — gönderim yapılmadı."));
        }
        if (girildi) return;

        // A window nobody looks at is not drawn: a discarded screenshot makes it draw.
        const qint64 simdi = simdi_ms();
        // On an unscaled clock the first forced drawing comes after 15 s with the form still
        // standing, and later ones at least 10 s apart.
        if (simdi - form_basi > sure(15000) && simdi - son_cizim > sure(10000) && _giris_formu_dolu(s)) {
            try {
                s.ust_belgeye();
                s.ekran_goruntusu();
            } catch (...) {
            }
            son_cizim = simdi;
        }
        const QString k = katli_metinler(s);

        // The button is called dead only if the waiting time is over, the filled form is still
        // there and neither text nor image speaks of a security code.
        if (!guvenlik_metni(k) && simdi - form_basi > sure(_GIRIS_TEPKI_SN * 1000) && _giris_formu_dolu(s) &&
            !_captcha_ekranda(s)) {
            _dokum_al(s, dizin, QStringLiteral("giris_tepki_yok"));
            uyu(sure(1000));
            // Looks a second time after the dump and a pause, since the code screen may have been
            // drawn just then. In that case the clock restarts; otherwise the very next pass could
            // report the button as dead again.
            if (_captcha_ekranda(s) || !_giris_formu_dolu(s)) {
                yaz(QStringLiteral("  güvenlik kodu ekranı geç çizildi — devam ediliyor"));
                form_basi = simdi_ms();
                continue;
            }
            durdur(QStringLiteral("DURDU: GİRİŞ düğmesi tepki vermedi — giriş formu %1 sn sonra hâlâ ekranda.").arg(_GIRIS_TEPKI_SN));
        }

        // Comes before the security code, so that a rejected password ends the login even if the
        // page shows a new code beside the message.
        if (const QString red = giris_hatasi(k); !red.isEmpty()) {
            _dokum_al(s, dizin, QStringLiteral("giris_reddedildi"));
            durdur(QStringLiteral("DURDU: Velon girişi reddetti — \"%1\".\n"
                                  "  Giriş bilgilerini Ayarlar › Muhasebe Programı bölümünde kontrol edin.")
                       .arg(red));
        }

        if (guvenlik_metni(k) || _captcha_resmi_gorunur(s)) {
            if (kipler().CAPTCHA_KOPRUSU) {
                // Tested before counting: with a limit of 3, three codes are tried and the fourth
                // appearance of the screen stops the login.
                if (kodlar >= _CAPTCHA_DENEME) {
                    _dokum_al(s, dizin, QStringLiteral("captcha"));
                    durdur(QStringLiteral("DURDU: güvenlik kodu %1 kez kabul edilmedi — giriş yapılmadı.\n"
                                          "  Velon'da iki aşamalı doğrulamayı açarsanız güvenlik kodu hiç çıkmaz.")
                               .arg(_CAPTCHA_DENEME));
                }
                ++kodlar;
                if (!_captcha_gec(s, dizin)) {
                    _dokum_al(s, dizin, QStringLiteral("captcha"));
                    durdur(QStringLiteral("DURDU: güvenlik kodu girilmedi — giriş yapılmadı, Velon'da hiçbir şey değişmedi."));
                }
                // Asking a person takes time, so at least 120 s remain from here. The larger value
                // is kept: 30 s left become 120 s, while 200 s left stay as they are.
                son = std::max(son, simdi_ms() + sure(120000));
                form_basi = simdi_ms();
                uyu(sure(1500));
                continue;
            }
            if (gizli) {
                _dokum_al(s, dizin, QStringLiteral("captcha"));
                durdur(QStringLiteral("DURDU: Velon CAPTCHA istedi ama görünmez (arka plan) kipte\n"
                                      "  bunu çözecek kimse yok. Kalıcı çözüm: Velon'da İKİ AŞAMALI\n"
                                      "  DOĞRULAMAYI AÇIN (Velon captcha'yı o zaman kaldırıyor) ve\n"
                                      "  anahtarı '--2fa-tanimla' ile kaydedin. Geçici çözüm:\n"
                                      "  --gizli olmadan çalıştırıp captcha'yı elle geçin."));
            }
            // Without the bridge and with a visible window the user types in the browser. The hint
            // is printed once and the loop merely watches; the deadline is not extended on this
            // path.
            if (!uyarildi) {
                yaz(QStringLiteral("  CAPTCHA çıktı — güvenlik kodunu TARAYICIDA SİZ yazın."));
                yaz(QStringLiteral("  (Kalıcı çözüm: Velon'da 2FA'yı açın, captcha kalkar ve"));
                yaz(QStringLiteral("   robot 6 haneli kodu kendisi üretir.)"));
                uyarildi = true;
            }
            uyu(sure(2000));
            continue;
        }

        if (iki_fa_ekrani_mi(k)) {
            // Taken anew on each pass, because such codes are valid only briefly. An empty result
            // is handled below as a missing key.
            const QString kod = _totp_kod();
            if (!kod.isEmpty()) {
                if (const std::optional<Oge> kutu = _kod_kutusu(s)) {
                    // A wrong stored key must not send code after code: Velon counts each as a
                    // failed login.
                    if (ikifa_kodlari >= _IKIFA_DENEME) {
                        _ust_belgeye_don(s);
                        _dokum_al(s, dizin, QStringLiteral("2fa_reddedildi"));
                        durdur(QStringLiteral("DURDU: Velon 2FA kodunu %1 kez kabul etmedi — kasadaki anahtarı '--2fa-tanimla' ile "
                                              "kontrol edin.")
                                   .arg(_IKIFA_DENEME));
                    }
                    // Counted before sending, so an attempt that fails halfway also uses up one of
                    // the allowed tries.
                    ++ikifa_kodlari;
                    bool gitti = false;
                    try {
                        kodu_gonder(s, *kutu, kod, false);
                        gitti = true;
                    } catch (...) {
                    }
                    _ust_belgeye_don(s);
                    if (gitti) {
                        yaz(QStringLiteral("  [OK] 2FA kodu robot tarafından girildi"));
                        // Waits here for the application instead of returning to the loop at once,
                        // where the old code screen would be read as a request for another code.
                        if (kosul_bekle(adli_sinir("IKIFA_GIRIS", 45000), 1500, [&] { return _giris_yapildi(s); })) return;
                    }
                    continue;
                }
                // The screen is recognised but its box is not there yet: back to the top document,
                // then the ordinary pause and another look, without using up an attempt.
                _ust_belgeye_don(s);
            } else if (!uyarildi) {
                // With nobody at the window and no key, waiting would be pointless, so the hidden
                // mode stops here. Otherwise the user is told once and the loop waits for the code
                // to be typed by hand.
                if (gizli) {
                    _dokum_al(s, dizin, QStringLiteral("2fa_anahtar_yok"));
                    durdur(QStringLiteral("DURDU: Velon 2FA kodu istedi ama kasada anahtar yok.\n"
                                          "  '--2fa-tanimla' ile QR'ın altındaki gizli anahtarı\n"
                                          "  kaydedin; robot kodu kendisi üretecek."));
                }
                yaz(QStringLiteral("  2FA kodu isteniyor ama kasada anahtar yok —"));
                yaz(QStringLiteral("  kodu SİZ girin ('--2fa-tanimla' ile kalıcı çözün)."));
                uyarildi = true;
            }
        }
        uyu(sure(2000));
    }
    durdur(QStringLiteral("Giriş tamamlanmadı (süre doldu) — gönderim yapılmadı."));
}

// Opens the product in one of two ways: a real click on its box, which may open a new window, or
// the page's own function redirected into the same tab. True means that a tab with a ready
// interface was found and the driver is on it; each false leaves a dump behind.
bool _urun_ac(Surucu& s, const QString& dizin, const QString& tur) {
    const auto arayuz = [&](double sn) { return bekle(sn, 1000, [&] { return _velon_penceresi_var(s); }); };
    // The real click is tried only with a window on the screen. If it worked but no interface
    // followed within 25 s, the second way gets its turn.
    if (!_ekran_disi(s) && _native_tikla(s, URUN, 12)) {
        yaz(QStringLiteral("  … ürün kutusuna basıldı, uygulama penceresi bekleniyor"));
        if (arayuz(25)) return true;
        yaz(QStringLiteral("  [!] yeni pencere açılmadı (pop-up engellenmiş olabilir)"));
    }
    // Back to a tab of the sign-on (the product page), whichever the wait left the driver on.
    bool urun_sayfasi = false;
    try {
        for (const QString& sekme : s.pencereler()) {
            s.pencereye_gec(sekme);
            s.ust_belgeye();
            // The product page is recognised by its function gonder. If no tab has it, the click
            // has already moved the page on, and only waiting is left.
            if (s.betik(QStringLiteral("return typeof gonder === 'function';")).toBool()) {
                urun_sayfasi = true;
                break;
            }
        }
    } catch (...) {
    }
    if (!urun_sayfasi) {
        // The product token is single-use: the form is never sent again.
        yaz(QStringLiteral("  [!] sayfa ürün ekranından ayrılmış — form YENİDEN gönderilmiyor (token tek kullanımlık), arayüz "
                           "bekleniyor"));
        if (arayuz(30)) return true;
        _dokum_al(s, dizin, QStringLiteral("urun_secimi"));
        return false;
    }
    QString cevap;
    try {
        // openTarget is replaced so that it names and returns the current window, which keeps the
        // product in this tab and needs no pop-up. gonder starts through a zero timer, so the
        // script can return "ok" before the page is left and the driver loses its answer.
        cevap = s.betik(QStringLiteral("var tur = arguments[0];"
                                       "try {"
                                       "  if (typeof gonder !== 'function') return 'gonder yok';"
                                       "  window.openTarget = function (ad) { try { window.name = ad; } catch (e) {} return window; };"
                                       "  window.openedWindows = [];"
                                       "  setTimeout(function () { gonder(tur); }, 0);"
                                       "  return 'ok';"
                                       "} catch (e) { return 'hata: ' + e; }"),
                        {tur})
                    .toString();
    } catch (const std::exception& e) {
        cevap = QStringLiteral("hata: ") + hata_metni(e);
    }
    // "ok" only says that the call was scheduled; whether the product opened is decided by the
    // wait below. Any other text, including a driver error put in the same form, is printed as the
    // reason.
    if (cevap != QLatin1String("ok")) {
        yaz(QStringLiteral("  [!] ürün kutusu aynı pencerede açılamadı (%1)").arg(cevap));
        _dokum_al(s, dizin, QStringLiteral("urun_secimi"));
        return false;
    }
    yaz(QStringLiteral("  … ürün AYNI pencerede açılıyor (pop-up'sız yol)"));
    if (arayuz(30)) return true;
    _dokum_al(s, dizin, QStringLiteral("urun_secimi"));
    return false;
}

// Runs the whole login in its fixed order. It returns OTURUM_GIRIS_YOK without touching the
// browser when no credentials are stored, and OTURUM_ACIK once the interface is ready; the
// failures in between go through durdur.
int _kimlikle_gir(Surucu& s) {
    const std::optional<Kimlik> kimlik = kimlik_oku();
    if (!kimlik) {
        // A half attempt would only add to Velon's count of wrong passwords.
        hata_yaz(QStringLiteral("DURDU: kayıtlı giriş bilgisi yok."));
        hata_yaz(QStringLiteral("  Uygulamada: Ayarlar › Muhasebe Programı › Program Bağlantısı."));
        hata_yaz(QStringLiteral("  Komut satırında: --tanimla"));
        return OTURUM_GIRIS_YOK;
    }
    const QString dizin = kayit_klasoru(QStringLiteral("oturum"));
    yaz(QStringLiteral("  … giriş yapılıyor (üye no %1 · kullanıcı %2)").arg(kimlik->uye_no, kimlik->kullanici_adi));
    _fazla_sekmeleri_kapat(s);
    _giris_formu_doldur(s, dizin, *kimlik);
    _ikinci_adim(s, dizin, kipler().GIZLI);
    yaz(QStringLiteral("  [OK] giriş tamamlandı"));
    // The login may lead straight into the application, in which case there is no product to
    // choose and _urun_ac is skipped.
    if (!velon_uygulamasi_mi(s.adres()) && !_urun_ac(s, dizin))
        durdur(QStringLiteral("DURDU: giriş yapıldı ama VELON MALİ MÜŞAVİR PAKETİ açılamadı.\n  Ekran dökümü: ") +
               QDir::toNativeSeparators(dizin));
    _adim(
        s, dizin, QStringLiteral("uygulama penceresi"), [&] { _velon_penceresine_gec(s, 90); },
        QStringLiteral("Velon uygulama penceresi açılınca bu pencerede kalın"));
    // Having the window does not mean that its interface is built, so readiness is awaited
    // separately, for up to 30 s, before the session is reported as open.
    if (!bekle(30, 1000, [&] { return _velon_arayuzu_hazir(s); })) {
        _dokum_al(s, dizin, QStringLiteral("oturum_dogrulama"));
        durdur(QStringLiteral("DURDU: giriş yapıldı ama Velon arayüzü kurulmadı.\n  Ekran dökümü: ") + QDir::toNativeSeparators(dizin));
    }
    QString firma;
    // The company name only completes the message, so a failure to read it does not spoil a
    // finished login.
    try {
        firma = _acik_firma_adi(s);
    } catch (...) {
    }
    yaz(QStringLiteral("  [OK] oturum hazır") + (firma.isEmpty() ? QString() : QStringLiteral(" — ") + firma));
    return OTURUM_ACIK;
}

} // namespace velon_robot
