// The settings dialog's credentials and office rows: the program-connection block of
// "Muhasebe Programı" (the Velon login kept in the credential vault) and the "Ofis İşlemleri"
// section (declaration and client-list folders, the fee-payment IBAN, the accountant's
// e-Beyanname account, the e-declaration API key and its query schedule).
//
// A stored secret is never put back into a box: secret boxes mask their input, stay empty,
// and their placeholder says whether a value is stored; an empty box keeps what is stored.
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/parca_tanitim.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Cekirdek/velon/kimlik.h"
#include "Velon_Gonder/tarayici.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz {

namespace {

namespace ay = cekirdek::ayarlar;
namespace kimlik = cekirdek::kimlik;
namespace sifre = cekirdek::musteri_sifre;
namespace api = cekirdek::ebeyan_api;

const QString KAYITLI_SIFRE = QStringLiteral("●●●●●●●●  kayıtlı — değiştirmek için yenisini yazın");
const QString KAYITLI_ISARETI = QStringLiteral("   ✔ kayıtlı");
const QString EBEYAN_KAYITLI = QStringLiteral("●●●●●● kayıtlı — değiştirmek için yazın");
const QString API_KAYITLI = QStringLiteral("●●●●●● kayıtlı — değiştirmek için yenisini yapıştırın");
const QString API_YER_TUTUCU = QStringLiteral("Dijital VD › e-Beyan › Entegrasyon Yönetimi'nden alınan anahtar");
const QString GIRIS_KAYDEDILMEDI = QStringLiteral("Giriş bilgileri kaydedilmedi");
const QString KLASOR_KULLANILAMIYOR = QStringLiteral("Klasör kullanılamıyor");

const QString BAGLANTI_BILGISI = QStringLiteral(
    "“Velon'a Gönder” ve “Velon'dan al” işlemleri bu bilgilerle çalışır: program tarayıcıyı arka planda açıp "
    "sizin adınıza giriş yapar, Velon ekranda görünmez. Güvenlik kodu (captcha) çıkarsa uygulamada gösterilir ve "
    "kodu siz yazarsınız.");
const QString KASA_NOTU = QStringLiteral(
    "Giriş bilgileri YALNIZ bu bilgisayarda, Windows Kimlik Bilgisi Yöneticisi'nde saklanır ve Windows'un kendi "
    "şifrelemesiyle korunur. Hiçbir dosyaya, günlüğe, yedeğe ya da destek paketine yazılmaz; internete "
    "gönderilmez. ⚠ Bu bilgisayarda sizin Windows kullanıcınızla program çalıştırabilen biri okuyabilir — "
    "bilgisayarı paylaşıyorsanız Windows parolanızı koruyun.");
const QString SINA_IPUCU = QStringLiteral(
    "Ayarlar kapanır ve program Velon'a ARKA PLANDA giriş yapmayı dener. Güvenlik kodu çıkarsa size sorulur. "
    "Hiçbir fiş gönderilmez.");
const QString KAPAT_IPUCU = QStringLiteral(
    "Arka planda açık kalan Velon penceresini kapatır. Görünmez olduğu için elle kapatılamaz.");

const QString BEYAN_YARDIMI = QStringLiteral(
    "Velon'dan indirilen beyanname ve tahakkuk dosyaları bu klasörde yıl, ay ve tür düzeninde tutulur (örneğin "
    "2026 › Ağustos › KDV).\n\n"
    "Klasörü değiştirmek hiçbir dosyayı taşımaz: yeni klasörde bulunmayan beyanname dosyaları listede \"inmedi\" "
    "görünür ve \"İnmeyenleri İndir\" onları yeni klasöre getirir.\n\n"
    "Varsayılan klasör veri klasörünün içindedir ve günlük yedeğe girer; başka bir yerde seçtiğiniz klasörün "
    "yedeği sizdedir.");
const QString BEYAN_TEK_YARDIMI = QStringLiteral(
    "Açıkken \"Velon'dan Al\" listeyi getirirken ayın inmemiş dosyalarını da indirir. Kapalıyken yalnız liste "
    "gelir; eksik dosyaları \"İnmeyenleri İndir\" ile alırsınız.");
const QString MLIST_YARDIMI = QStringLiteral(
    "Müşteri kartının dosyalar sekmesinde eklenen belgeler (vergi levhası, ticaret sicili gazetesi, faaliyet "
    "belgesi ve benzerleri) bu klasörün altında, firmanın Velon'daki adını taşıyan bir klasöre kopyalanır.\n\n"
    "Klasörü değiştirmek hiçbir belgeyi taşımaz.");
const QString ODEME_YARDIMI = QStringLiteral(
    "Girildiğinde ödeme bildirimlerinde (resim, PDF, metin, Excel) muhasebe ücretinin altında \"Muhasebe ücreti "
    "ödemesi: IBAN · alıcı\" satırı yer alır. İki kutuyu da boşaltıp kaydederseniz satır kalkar.");
const QString EBEYAN_YARDIMI = QStringLiteral(
    "Mali müşavirin GİB kullanıcı kodu, parolası ve şifresi. Program bunlarla Dijital Vergi Dairesi'ne giriş yapar "
    "(güvenlik kodu programda sorulur) ve e-Beyanname'den müşterilerin beyanname ve tahakkuklarını yalnız "
    "indirir; hiçbir beyannameyi göndermez ya da onaylamaz.\n\n"
    "Bilgiler yalnız bu bilgisayarın Windows Kimlik Bilgisi Yöneticisi'nde saklanır. Boş bıraktığınız kutu "
    "kayıtlı değeri korur.");
const QString API_OTOMATIK_IPUCU = QStringLiteral(
    "Önce Velon'daki \"GIB Servis API KEY\" alanını okur (Yönetici › Diğer İşlemler › SM/SMMM Bilgileri › Kurum "
    "Şifre Bilgileri). Velon'da anahtar yoksa mali müşavirin e-Beyanname hesabıyla GİB'e girip yeni bir anahtar "
    "oluşturur (güvenlik kodu bir kez sorulur).\n\nAyarlar penceresi kapanır; sonuç bildirim şeridinde yazılır.");
const QString API_KOPYALA_IPUCU =
    QStringLiteral("Kayıtlı anahtarı panoya kopyalar (Velon'a yapıştırmak için); pano 60 sn sonra temizlenir.");
const QString API_YARDIMI = QStringLiteral(
    "Anahtarı bir kez şöyle alırsınız:\n"
    "1. \"Dijital VD'yi Aç\" ile Dijital Vergi Dairesi'ni açıp giriş yapın.\n"
    "2. \"e-Beyan\" uygulamasını açın.\n"
    "3. Yuvarlak hesap düğmesinden \"Entegrasyon Yönetimi\" › \"Oluştur\" deyin.\n"
    "4. Gösterilen anahtarı buraya yapıştırıp \"Kaydet\" ve \"Bağlantıyı Sına\" deyin.\n\n"
    "⚠ Anahtar yalnız bir kez gösterilir. Velon da aynı anahtarı ister ve yeni bir anahtar eskisini geçersiz "
    "kılabilir; iki programa da aynı anahtarı girin.\n\n"
    "Program bu anahtarla yalnız onaylı beyannameleri listeler, beyanname ve tahakkuk PDF'lerini indirir; hiçbir "
    "şey göndermez, onaylamaz ya da silmez. Anahtar yalnız bu bilgisayarın Windows Kimlik Bilgisi Yöneticisi'nde "
    "saklanır. SGK tahakkukları ve hizmet listeleri bu servisten gelmez (Velon'dan gelir).");
const QString API_ZAMAN_YARDIMI = QStringLiteral(
    "Program açıkken seçtiğiniz saatler içinde önceki ayın onaylı beyannamelerini GİB e-Beyan'dan kendiliğinden "
    "alır ve beyanname takip listesine kaydeder (yeni dosya gelince bildirim verir). Güvenlik kodu sormaz, "
    "Velon'u açmaz.\n\n"
    "\"Günde bir kez\" saatler içinde günde bir sorgu yapar; \"Belirli aralıklarla\" saatler içinde her N saatte "
    "bir. Program kapalıyken sorgu yapılmaz.");

// A status text with its colour: "✔ …" success, "⚠ …" and "✕ …" warning, anything else plain.
void durum_yaz(QLabel* e, const QString& metin) {
    e->setText(metin);
    if (metin.startsWith(QStringLiteral("✔"))) AyarlarDiyalogu::_renk_ver(e, bicim::RENK_OK);
    else if (metin.startsWith(QStringLiteral("⚠"))) AyarlarDiyalogu::_renk_ver(e, bicim::RENK_UYARI);
    else if (metin.startsWith(QStringLiteral("✕"))) AyarlarDiyalogu::_renk_ver(e, bicim::RENK_HATA);
    else AyarlarDiyalogu::_renk_ver(e, nullptr);
}

QLineEdit* kutu_yap(QWidget* ust, bool gizli, const QString& yer_tutucu = {}) {
    auto* k = new QLineEdit(ust);
    if (gizli) k->setEchoMode(QLineEdit::Password);
    k->setPlaceholderText(yer_tutucu);
    return k;
}

// Labels in lower case joined by ", ".
QString kucuk_liste(const QStringList& etiketler) {
    QStringList l;
    for (const QString& e : etiketler) l << e.toLower();
    return l.join(QStringLiteral(", "));
}

QString varsayilan_klasor(const QString& ad) {
    return QDir(QDir(ay::veri_koku()).filePath(cekirdek::fatura_fis::OFIS_DIZINI)).filePath(ad);
}
QString beyan_varsayilan_klasoru() { return varsayilan_klasor(QStringLiteral("Beyannameler")); }
QString mlist_varsayilan_klasoru() { return varsayilan_klasor(QStringLiteral("Müşteri Listesi")); }

QString kullanilan(const QString& secili, const QString& varsayilan) {
    return secili.isEmpty() ? varsayilan : secili;
}

// Opens a folder in the file manager, creating it (with its parents) when it is missing.
void klasoru_ac(const QString& yol) {
    altyapi::klasor_olustur(yol);
    altyapi::kabukla_ac(yol);
}

QHBoxLayout* satir(int bosluk = 8) {
    auto* s = new QHBoxLayout;
    s->setSpacing(bosluk);
    return s;
}

} // namespace

int AyarlarDiyalogu::pano_temizleme_ms = -1;

// ---- Program connection ----

void AyarlarDiyalogu::_program_baglantisi_kur(QVBoxLayout* kutu) {
    QWidget* ust = kutu->parentWidget();
    kutu->addWidget(AyarlarDiyalogu::_metin_etiketi(BAGLANTI_BILGISI, ust, "altbaslik"));

    for (const ay::Program& p : ay::PROGRAMLAR()) {
        const QString program = QString::fromLatin1(p.kod);
        if (!kimlik::robotu_var(program)) continue;
        KimlikBlogu b;
        b.program = program;
        b.kap = new QWidget(ust);
        b.kap->setObjectName(QStringLiteral("kimlik_") + program);
        auto* d = new QVBoxLayout(b.kap);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(8);
        auto* form = new QFormLayout;
        form->setSpacing(6);
        for (const kimlik::Alan& a : kimlik::alanlar(program)) {
            const QString taban = a.zorunlu ? a.etiket : a.etiket + QStringLiteral(" (isteğe bağlı)");
            auto* etiket = AyarlarDiyalogu::_metin_etiketi(taban, b.kap);
            auto* k = kutu_yap(b.kap, a.gizli);
            k->setObjectName(QStringLiteral("kimlik_%1_%2").arg(program, a.kod));
            k->setToolTip(a.ipucu);
            auto* s = satir(6);
            s->addWidget(k, 1);
            s->addWidget(bicim::soru_balonu(a.ipucu, b.kap));
            form->addRow(etiket, s);
            b.kutular.insert(a.kod, k);
            b.etiketler.insert(a.kod, etiket);
            b.taban_etiketler.insert(a.kod, taban);
        }
        d->addLayout(form);
        b.durum = AyarlarDiyalogu::_metin_etiketi({}, b.kap);
        d->addWidget(b.durum);
        b.kaydet = new QPushButton(QStringLiteral("Giriş Bilgilerini Kaydet"), b.kap);
        b.sina = new QPushButton(QStringLiteral("Bağlantıyı Sına"), b.kap);
        b.sina->setToolTip(SINA_IPUCU);
        b.kapat = new QPushButton(QStringLiteral("Oturumu Kapat"), b.kap);
        b.kapat->setToolTip(KAPAT_IPUCU);
        b.sil = new QPushButton(QStringLiteral("Giriş Bilgilerini Sil"), b.kap);
        b.sil->setObjectName(QStringLiteral("tehlikeli"));
        // The strip wraps in a narrow window and closes up when "Sil" is hidden.
        d->addWidget(new bicim::SaranDugmeler({b.kaydet, b.sina, b.kapat, b.sil}, b.kap, true, false));
        connect(b.kaydet, &QPushButton::clicked, this, [this, program] { _kimlik_kaydet(program); });
        connect(b.sina, &QPushButton::clicked, this, [this, program] { _oturum_istegi_kur(QStringLiteral("ac"), program); });
        connect(b.kapat, &QPushButton::clicked, this,
                [this, program] { _oturum_istegi_kur(QStringLiteral("kapat"), program); });
        connect(b.sil, &QPushButton::clicked, this, [this, program] { _kimlik_sil(program); });
        kutu->addWidget(b.kap);
        kimlik_bloklari.append(b);
    }

    tarayici_notu = AyarlarDiyalogu::_metin_etiketi({}, ust, "altbaslik");
    baglantisiz_notu = AyarlarDiyalogu::_metin_etiketi({}, ust);
    AyarlarDiyalogu::_renk_ver(baglantisiz_notu, bicim::RENK_SOLUK);
    kutu->addWidget(tarayici_notu);
    kutu->addWidget(baglantisiz_notu);
    kutu->addWidget(AyarlarDiyalogu::_metin_etiketi(KASA_NOTU, ust, "altbaslik"));
}

AyarlarDiyalogu::KimlikBlogu* AyarlarDiyalogu::_kimlik_blogu(const QString& program) {
    for (auto& b : kimlik_bloklari)
        if (b.program == program) return &b;
    return nullptr;
}

void AyarlarDiyalogu::_kimlik_doldur() {
    const QStringList secili = ay::muhasebe_programlari();
    for (KimlikBlogu& b : kimlik_bloklari) {
        const bool gorunur = secili.contains(b.program);
        b.kap->setVisible(gorunur);
        if (!gorunur) continue;  // a hidden block is not filled
        const kimlik::Durum d = kimlik::durum(b.program);
        for (const kimlik::Alan& a : kimlik::alanlar(b.program)) {
            QLineEdit* k = b.kutular.value(a.kod);
            QLabel* etiket = b.etiketler.value(a.kod);
            const QString taban = b.taban_etiketler.value(a.kod);
            if (!k || !etiket) continue;
            if (!a.gizli) {
                // A box the user has typed into is left alone.
                if (k->text().isEmpty())
                    k->setText(a.kod == QLatin1String("uye_no")          ? d.uye_no
                               : a.kod == QLatin1String("kullanici_adi") ? d.kullanici
                                                                         : kimlik::_oku_ham(b.program, a.kod));
                k->setPlaceholderText(a.etiket);
                continue;
            }
            // Learned from the state alone: a required field is stored when it is not missing.
            const bool kayitli = a.kod == kimlik::IKIFA ? d.ikifa
                                 : a.zorunlu        ? !d.eksik.contains(a.etiket)
                                                    : !kimlik::_oku_ham(b.program, a.kod).isEmpty();
            k->setPlaceholderText(kayitli ? KAYITLI_SIFRE
                                          : (!a.zorunlu ? QStringLiteral("İsteğe bağlı — boş bırakabilirsiniz")
                                                        : a.etiket));
            etiket->setText(kayitli ? taban + KAYITLI_ISARETI : taban);
            AyarlarDiyalogu::_renk_ver(etiket, kayitli ? bicim::RENK_OK : nullptr);
        }
        b.sil->setVisible(d.kayitli || d.ikifa);
        if (auto* serit = b.kap->findChild<bicim::SaranDugmeler*>()) serit->yeniden_diz();

        const QString ad = ay::program_adi(b.program);
        const QString uye = d.uye_no.isEmpty() ? QStringLiteral("—") : d.uye_no;
        const QString kullanici = d.kullanici.isEmpty() ? QStringLiteral("—") : d.kullanici;
        if (d.kayitli && d.ikifa) {
            b.durum->setText(QStringLiteral("✔ %1 girişi kayıtlı (üye no %2 · kullanıcı %3) ve iki aşamalı doğrulama "
                                            "anahtarı da var — güvenlik kodu (captcha) çıkmaz, giriş tamamen arka "
                                            "planda tamamlanır.")
                                 .arg(ad, uye, kullanici));
            AyarlarDiyalogu::_renk_ver(b.durum, bicim::RENK_OK);
        } else if (d.kayitli) {
            b.durum->setText(QStringLiteral("✔ %1 girişi kayıtlı (üye no %2 · kullanıcı %3). İki aşamalı doğrulama "
                                            "anahtarı yok, bu yüzden Velon her girişte güvenlik kodu (captcha) "
                                            "soracak — kod uygulamada gösterilir. Velon'da iki aşamalı doğrulamayı "
                                            "açıp anahtarı buraya girerseniz captcha kalkar.")
                                 .arg(ad, uye, kullanici));
            AyarlarDiyalogu::_renk_ver(b.durum, bicim::RENK_OK);
        } else {
            const QString eksik = d.eksik.isEmpty() ? QStringLiteral("eksik alan var")
                                                    : kucuk_liste(d.eksik) + QStringLiteral(" eksik");
            b.durum->setText(QStringLiteral("%1 girişi kayıtlı değil (%2). Kaydedilene kadar “Velon'a Gönder” sizin "
                                            "açtığınız Velon penceresini kullanmaya devam eder — iş kaybı yok, yalnız "
                                            "Velon'u bir kez kendiniz açıp giriş yapmanız gerekir.")
                                 .arg(ad, eksik));
            AyarlarDiyalogu::_renk_ver(b.durum, bicim::RENK_UYARI);
        }
    }

    _tarayici_notunu_yaz();
    QStringList baglantisiz;
    for (const QString& kod : secili)
        if (!kimlik::robotu_var(kod)) baglantisiz << ay::program_adi(kod);
    baglantisiz_notu->setText(baglantisiz.isEmpty()
                                  ? QString()
                                  : QStringLiteral("%1 için program bağlantısı henüz yok — o programlara gönderim yol "
                                                   "haritasında. Üretilen fiş dosyasını elle yükleyebilirsiniz.")
                                        .arg(baglantisiz.join(QStringLiteral(" · "))));
    baglantisiz_notu->setVisible(!baglantisiz.isEmpty());
}

void AyarlarDiyalogu::_tarayici_notunu_yaz() {
    // The robot's own choice, read without starting a robot or any other process.
    QString metin;
    const char* renk = bicim::RENK_SOLUK;
    try {
        namespace vr = velon_robot;
        const QList<vr::KuruluTarayici> kurulu = vr::kurulu_tarayicilar();
        const vr::TarayiciSecimi s = vr::tarayici_secimi({}, kurulu, vr::_windows_varsayilan_tarayici(), vr::_tercih_oku());
        if (kurulu.isEmpty()) {
            metin = QStringLiteral("Velon'a bağlanmak için Microsoft Edge ya da Google Chrome kurulu olmalı — ikisi de "
                                   "bulunamadı.");
            renk = bicim::RENK_UYARI;
        } else if (kurulu.size() == 1 && s.tarayici) {
            metin = QStringLiteral("Program Velon'u %1 ile açar. ⚠ Bu bilgisayarda tek tarayıcı olduğu için Velon'u KENDİ "
                                   "pencerenizde açık bırakmayın — Velon aynı hesaba ikinci oturumu kabul etmiyor, biri "
                                   "ötekini düşürür.")
                        .arg(s.tarayici->ad);
            renk = bicim::RENK_UYARI;
        } else if (s.durum == vr::TarayiciSecimi::Durum::VarsayilanAtlandi && s.tarayici) {
            metin = QStringLiteral("Program Velon'u %1 ile açar — siz %2 kullandığınız için. Velon aynı hesaba ikinci "
                                   "oturumu kabul etmiyor; ayrı tarayıcı ikinizin de oturumunu ayakta tutar.")
                        .arg(s.tarayici->ad, s.kullanici);
        }
    } catch (...) {
        metin.clear();
    }
    tarayici_notu->setText(metin);
    if (!metin.isEmpty()) AyarlarDiyalogu::_renk_ver(tarayici_notu, renk);
    tarayici_notu->setVisible(!metin.isEmpty());
}

void AyarlarDiyalogu::_kimlik_kaydet(const QString& program) {
    KimlikBlogu* b = _kimlik_blogu(program);
    if (!b) return;
    kimlik::Degerler degerler;
    for (const kimlik::Alan& a : kimlik::alanlar(program)) {
        const QString metin = b->kutular.value(a.kod) ? b->kutular.value(a.kod)->text().trimmed() : QString();
        // A plain box still showing the stored value is no change and is not written again.
        if (!a.gizli && !metin.isEmpty() && metin == kimlik::_oku_ham(program, a.kod)) continue;
        degerler.insert(a.kod, metin);
    }
    try {
        kimlik::kaydet(program, degerler);
    } catch (const kimlik::KimlikHatasi& e) {
        modal::bildir(this, QMessageBox::Warning, GIRIS_KAYDEDILMEDI, e.cumle());
        return;
    } catch (...) {
        modal::bildir(this, QMessageBox::Warning, GIRIS_KAYDEDILMEDI, cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    // No password stays on screen while the dialog remains open.
    for (const kimlik::Alan& a : kimlik::alanlar(program))
        if (a.gizli)
            if (QLineEdit* k = b->kutular.value(a.kod)) k->clear();
    _kimlik_doldur();
}

void AyarlarDiyalogu::_kimlik_sil(const QString& program) {
    KimlikBlogu* b = _kimlik_blogu(program);
    if (!b) return;
    const QString ad = ay::program_adi(program);
    if (!bicim::onay_sor(this, QStringLiteral("Giriş bilgilerini sil"),
                         QStringLiteral("%1 giriş bilgileri bu bilgisayardan silinsin mi?").arg(ad),
                         QStringLiteral("Sil"),
                         QStringLiteral("Silindikten sonra “Velon'a Gönder” yine çalışır ama Velon'u bir kez kendiniz "
                                        "açıp giriş yapmanız gerekir. Velon'daki hesabınıza hiçbir şey olmaz."),
                         true, true))
        return;
    kimlik::sil(program);
    for (QLineEdit* k : std::as_const(b->kutular)) k->clear();
    _kimlik_doldur();
}

void AyarlarDiyalogu::_oturum_istegi_kur(const QString& istek, const QString& program) {
    if (istek == QLatin1String("ac")) {
        const kimlik::Durum d = kimlik::durum(program);
        if (!d.kayitli) {
            // A login with missing credentials would only count as a wrong password in Velon.
            if (KimlikBlogu* b = _kimlik_blogu(program)) {
                b->durum->setText(QStringLiteral("Sınamadan önce giriş bilgilerini kaydedin — %1 eksik.")
                                      .arg(d.eksik.isEmpty() ? QStringLiteral("zorunlu alanlar") : kucuk_liste(d.eksik)));
                AyarlarDiyalogu::_renk_ver(b->durum, bicim::RENK_UYARI);
            }
            return;
        }
    }
    oturum_istegi = istek;
    accept();
}

// ---- "Ofis İşlemleri" ----

void AyarlarDiyalogu::_ofis_kur(QGroupBox* grup) {
    auto* d = new QVBoxLayout(grup);
    d->setSpacing(8);
    _ofis_klasorleri_kur(grup, d);
    _ofis_odeme_kur(grup, d);
    _ofis_ebeyan_kur(grup, d);
    d->addWidget(_ofis_api_kur(grup));

    etiket_beyan_son = AyarlarDiyalogu::_metin_etiketi({}, grup, "altbaslik");
    d->addWidget(etiket_beyan_son);

    // The section fills itself while being built.
    _beyan_doldur();
    _mlist_doldur();
    _ebeyan_doldur();
    _api_doldur();
    // The schedule is stored only on changes made after the first fill.
    connect(kutu_api_kip, &QComboBox::currentIndexChanged, this, [this] { _api_zaman_degisti(); });
    for (QSpinBox* k : {kutu_api_bas, kutu_api_bit, kutu_api_aralik})
        connect(k, &QSpinBox::valueChanged, this, [this] { _api_zaman_degisti(); });
}

// The declaration and client-list folders, each with its buttons.
void AyarlarDiyalogu::_ofis_klasorleri_kur(QGroupBox* grup, QVBoxLayout* d) {
    // Declaration folder.
    auto* form = new QFormLayout;
    form->setSpacing(6);
    etiket_beyan = _yol_etiketi({}, grup);
    form->addRow(QStringLiteral("Beyanname klasörü"), etiket_beyan);
    d->addLayout(form);
    auto* s = satir();
    dugme_beyan_degistir = new QPushButton(QStringLiteral("Klasör Değiştir…"), grup);
    dugme_beyan_varsayilan = new QPushButton(QStringLiteral("Varsayılana Dön"), grup);
    dugme_beyan_ac = new QPushButton(QStringLiteral("Klasörü Aç"), grup);
    for (QPushButton* dg : {dugme_beyan_degistir, dugme_beyan_varsayilan, dugme_beyan_ac}) s->addWidget(dg);
    s->addWidget(bicim::soru_balonu(BEYAN_YARDIMI, grup));
    s->addStretch(1);
    d->addLayout(s);
    connect(dugme_beyan_degistir, &QPushButton::clicked, this, [this] { _beyan_klasoru_sec(); });
    connect(dugme_beyan_varsayilan, &QPushButton::clicked, this, [this] { _beyan_varsayilan(); });
    connect(dugme_beyan_ac, &QPushButton::clicked, this,
            [] { klasoru_ac(kullanilan(ay::beyanname_klasoru(), beyan_varsayilan_klasoru())); });
    kutu_beyan_tek = new QCheckBox(QStringLiteral("'Velon'dan Al' inmemiş dosyaları da indirsin"), grup);
    kutu_beyan_tek->setChecked(ay::beyanname_sorguyla_indir());
    s = satir(6);
    s->addWidget(kutu_beyan_tek);
    s->addWidget(bicim::soru_balonu(BEYAN_TEK_YARDIMI, grup));
    s->addStretch(1);
    d->addLayout(s);
    connect(kutu_beyan_tek, &QCheckBox::toggled, this, [this](bool acik) { _beyan_tek_degisti(acik); });

    // Client-list folder.
    form = new QFormLayout;
    form->setSpacing(6);
    etiket_mlist = _yol_etiketi({}, grup);
    form->addRow(QStringLiteral("Müşteri listesi klasörü"), etiket_mlist);
    d->addLayout(form);
    s = satir();
    dugme_mlist_degistir = new QPushButton(QStringLiteral("Klasör Değiştir…"), grup);
    dugme_mlist_varsayilan = new QPushButton(QStringLiteral("Varsayılana Dön"), grup);
    dugme_mlist_ac = new QPushButton(QStringLiteral("Klasörü Aç"), grup);
    for (QPushButton* dg : {dugme_mlist_degistir, dugme_mlist_varsayilan, dugme_mlist_ac}) s->addWidget(dg);
    s->addWidget(bicim::soru_balonu(MLIST_YARDIMI, grup));
    s->addStretch(1);
    d->addLayout(s);
    connect(dugme_mlist_degistir, &QPushButton::clicked, this, [this] { _mlist_sec(); });
    connect(dugme_mlist_varsayilan, &QPushButton::clicked, this, [this] { _mlist_varsayilan(); });
    connect(dugme_mlist_ac, &QPushButton::clicked, this, [this] { _mlist_ac(); });
}

// The fee-payment account.
void AyarlarDiyalogu::_ofis_odeme_kur(QGroupBox* grup, QVBoxLayout* d) {
    d->addWidget(parca_tanitim::bolum_basligi(QStringLiteral("Muhasebe ücreti ödeme bilgisi (ödeme bildiriminde)"), grup));
    auto* form = new QFormLayout;
    form->setSpacing(6);
    const ay::BuroOdeme odeme = ay::buro_odeme();
    kutu_iban = kutu_yap(grup, false, QStringLiteral("TR.. .... .... .... .... .... .."));
    kutu_iban->setText(ay::iban_bicimle(odeme.iban));
    kutu_alici = kutu_yap(grup, false, QStringLiteral("Hesap sahibinin adı"));
    kutu_alici->setText(odeme.alici);
    form->addRow(QStringLiteral("IBAN"), kutu_iban);
    form->addRow(QStringLiteral("Alıcı"), kutu_alici);
    d->addLayout(form);
    auto* s = satir();
    dugme_odeme_kaydet = new QPushButton(QStringLiteral("Ödeme Bilgisini Kaydet"), grup);
    etiket_odeme = AyarlarDiyalogu::_metin_etiketi({}, grup);
    s->addWidget(dugme_odeme_kaydet);
    s->addWidget(bicim::soru_balonu(ODEME_YARDIMI, grup));
    s->addWidget(etiket_odeme, 1);
    d->addLayout(s);
    connect(dugme_odeme_kaydet, &QPushButton::clicked, this, [this] { _buro_odeme_kaydet(); });
}

// The accountant's e-Beyanname account.
void AyarlarDiyalogu::_ofis_ebeyan_kur(QGroupBox* grup, QVBoxLayout* d) {
    d->addWidget(parca_tanitim::bolum_basligi(QStringLiteral("e-Beyanname (Mali Müşavir) — GİB kullanıcı bilgileri"), grup));
    auto* form = new QFormLayout;
    form->setSpacing(6);
    for (const sifre::Alan& a : sifre::EBEYAN_ALANLARI()) {
        auto* k = kutu_yap(grup, a.gizli);
        k->setObjectName(QStringLiteral("ebeyan_") + a.kod);
        form->addRow(a.etiket, k);
        ebeyan_kutulari.insert(a.kod, k);
    }
    d->addLayout(form);
    auto* s = satir();
    dugme_ebeyan_kaydet = new QPushButton(QStringLiteral("e-Beyanname Bilgilerini Kaydet"), grup);
    dugme_ebeyan_sil = new QPushButton(QStringLiteral("Sil"), grup);
    dugme_ebeyan_sil->setObjectName(QStringLiteral("satirIslemSil"));
    s->addWidget(dugme_ebeyan_kaydet);
    s->addWidget(dugme_ebeyan_sil);
    s->addWidget(bicim::soru_balonu(EBEYAN_YARDIMI, grup));
    s->addStretch(1);
    d->addLayout(s);
    etiket_ebeyan = AyarlarDiyalogu::_metin_etiketi({}, grup, "altbaslik");
    d->addWidget(etiket_ebeyan);
    connect(dugme_ebeyan_kaydet, &QPushButton::clicked, this, [this] { _ebeyan_kaydet(); });
    connect(dugme_ebeyan_sil, &QPushButton::clicked, this, [this] { _ebeyan_sil(); });
}

// The e-declaration API block: built and filled in every case, shown only while the API client
// is switched on.
QWidget* AyarlarDiyalogu::_ofis_api_kur(QGroupBox* grup) {
    api_kutu = new QWidget(grup);
    api_kutu->setObjectName(QStringLiteral("api_kutu"));
    auto* ad = new QVBoxLayout(api_kutu);
    ad->setContentsMargins(0, 6, 0, 0);
    ad->setSpacing(8);
    ad->addWidget(parca_tanitim::bolum_basligi(QStringLiteral("e-Beyan API — GİB resmî servisi (güvenlik kodu istemez)"),
                                               api_kutu));
    auto* form = new QFormLayout;
    form->setSpacing(6);
    kutu_api_anahtar = kutu_yap(api_kutu, true);
    kutu_api_vkn = kutu_yap(api_kutu, false, QStringLiteral("mali müşavirin VKN'si ya da TCKN'si"));
    kutu_api_vkn->setMaxLength(11);
    form->addRow(QStringLiteral("API anahtarı"), kutu_api_anahtar);
    form->addRow(QStringLiteral("VKN / TCKN"), kutu_api_vkn);
    ad->addLayout(form);
    auto* s = satir();
    dugme_api_otomatik = new QPushButton(QStringLiteral("Anahtarı Otomatik Al"), api_kutu);
    dugme_api_otomatik->setObjectName(QStringLiteral("birincil"));
    dugme_api_otomatik->setToolTip(API_OTOMATIK_IPUCU);
    dugme_api_dvd = new QPushButton(QStringLiteral("Dijital VD'yi Aç"), api_kutu);
    s->addWidget(dugme_api_otomatik);
    s->addWidget(dugme_api_dvd);
    s->addStretch(1);
    ad->addLayout(s);
    dugme_api_kaydet = new QPushButton(QStringLiteral("Kaydet"), api_kutu);
    dugme_api_sina = new QPushButton(QStringLiteral("Bağlantıyı Sına"), api_kutu);
    dugme_api_kopyala = new QPushButton(QStringLiteral("Anahtarı Kopyala"), api_kutu);
    dugme_api_kopyala->setToolTip(API_KOPYALA_IPUCU);
    dugme_api_sil = new QPushButton(QStringLiteral("Sil"), api_kutu);
    dugme_api_sil->setObjectName(QStringLiteral("satirIslemSil"));
    ad->addWidget(new bicim::SaranDugmeler({dugme_api_kaydet, dugme_api_sina, dugme_api_kopyala, dugme_api_sil,
                                            bicim::soru_balonu(API_YARDIMI, api_kutu)},
                                           api_kutu, false, false));
    etiket_api = AyarlarDiyalogu::_metin_etiketi({}, api_kutu, "altbaslik");
    ad->addWidget(etiket_api);
    ad->addLayout(_ofis_api_zaman_kur(api_kutu));
    api_kutu->setVisible(api::etkin());

    connect(dugme_api_otomatik, &QPushButton::clicked, this, [this] { _api_otomatik(); });
    connect(dugme_api_dvd, &QPushButton::clicked, this, [this] { _api_dvd_ac(); });
    connect(dugme_api_kaydet, &QPushButton::clicked, this, [this] { _api_kaydet(); });
    connect(dugme_api_sina, &QPushButton::clicked, this, [this] { _api_sina(); });
    connect(dugme_api_kopyala, &QPushButton::clicked, this, [this] { _api_kopyala(); });
    connect(dugme_api_sil, &QPushButton::clicked, this, [this] { _api_sil(); });
    return api_kutu;
}

// The API's schedule row: off, once a day at an hour, or every few hours between two hours.
QHBoxLayout* AyarlarDiyalogu::_ofis_api_zaman_kur(QWidget* api_kutu) {
    auto* s = satir(6);
    s->addWidget(new QLabel(QStringLiteral("Otomatik sorgu"), api_kutu));
    kutu_api_kip = new QComboBox(api_kutu);
    kutu_api_kip->addItem(QStringLiteral("Kapalı"), QStringLiteral("kapali"));
    kutu_api_kip->addItem(QStringLiteral("Günde bir kez"), QStringLiteral("gunluk"));
    kutu_api_kip->addItem(QStringLiteral("Belirli aralıklarla"), QStringLiteral("saatlik"));
    s->addWidget(kutu_api_kip);
    s->addWidget(new QLabel(QStringLiteral("saat"), api_kutu));
    kutu_api_bas = new QSpinBox(api_kutu);
    kutu_api_bas->setRange(0, 23);
    kutu_api_bas->setSuffix(QStringLiteral(":00"));
    s->addWidget(kutu_api_bas);
    s->addWidget(new QLabel(QStringLiteral("–"), api_kutu));
    kutu_api_bit = new QSpinBox(api_kutu);
    kutu_api_bit->setRange(1, 24);
    kutu_api_bit->setSuffix(QStringLiteral(":00"));
    s->addWidget(kutu_api_bit);
    etiket_api_her = new QLabel(QStringLiteral("her"), api_kutu);
    s->addWidget(etiket_api_her);
    kutu_api_aralik = new QSpinBox(api_kutu);
    kutu_api_aralik->setRange(1, 24);
    kutu_api_aralik->setSuffix(QStringLiteral(" saatte"));
    s->addWidget(kutu_api_aralik);
    s->addWidget(bicim::soru_balonu(API_ZAMAN_YARDIMI, api_kutu));
    s->addStretch(1);
    return s;
}

void AyarlarDiyalogu::_beyan_doldur() {
    const QString secili = ay::beyanname_klasoru();
    etiket_beyan->setText(secili.isEmpty()
                              ? QDir::toNativeSeparators(beyan_varsayilan_klasoru()) + QStringLiteral(" (varsayılan)")
                              : QDir::toNativeSeparators(secili));
    dugme_beyan_varsayilan->setEnabled(!secili.isEmpty());
    QString son;
    try {
        // A pool that stands there but cannot be read leaves the line empty.
        bool okunamadi = false;
        const auto havuz = cekirdek::beyanname_takip::havuz_oku(cekirdek::beyanname_takip::havuz_yolu(), &okunamadi);
        if (!okunamadi) {
            QString alma;
            if (const auto it = havuz.find("son_alma"); it != havuz.end() && it->is_string())
                alma = QString::fromStdString(it->get<std::string>()).trimmed();
            const auto kayitlar = havuz.find("kayitlar");
            const int sayi = kayitlar != havuz.end() && kayitlar->is_object() ? int(kayitlar->size()) : 0;
            son = QStringLiteral("Son alma: %1 · havuzda %2 kayıt")
                      .arg(alma.isEmpty() ? QStringLiteral("henüz yok") : alma, QString::number(sayi));
        }
    } catch (...) {
        son.clear();  // an unreadable pool leaves the line empty
    }
    etiket_beyan_son->setText(son);
}

void AyarlarDiyalogu::_beyan_klasoru_sec() {
    const QString secilen = klasor_sec(QStringLiteral("Beyanname klasörünü seçin"),
                                       kullanilan(ay::beyanname_klasoru(), beyan_varsayilan_klasoru()));
    if (secilen.isEmpty()) return;
    try {
        ay::beyanname_klasoru_ayarla(secilen);
    } catch (const std::exception& e) {
        modal::bildir(this, QMessageBox::Critical, KLASOR_KULLANILAMIYOR, cekirdek::hata_metni::kullanici_cumlesi(e));
    }
    _beyan_doldur();
}

void AyarlarDiyalogu::_beyan_varsayilan() {
    try {
        ay::beyanname_klasoru_ayarla(QString());
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    _beyan_doldur();
}

void AyarlarDiyalogu::_beyan_tek_degisti(bool acik) {
    ay::beyanname_sorguyla_indir_ayarla(acik);
}

void AyarlarDiyalogu::_mlist_doldur() {
    const QString secili = ay::musteri_listesi_klasoru();
    etiket_mlist->setText(secili.isEmpty()
                              ? QDir::toNativeSeparators(mlist_varsayilan_klasoru()) + QStringLiteral(" (varsayılan)")
                              : QDir::toNativeSeparators(secili));
    dugme_mlist_varsayilan->setEnabled(!secili.isEmpty());
}

void AyarlarDiyalogu::_mlist_sec() {
    const QString secilen = klasor_sec(QStringLiteral("Müşteri listesi klasörünü seçin"),
                                       kullanilan(ay::musteri_listesi_klasoru(), mlist_varsayilan_klasoru()));
    if (secilen.isEmpty()) return;
    try {
        ay::musteri_listesi_klasoru_ayarla(secilen);
    } catch (const std::exception& e) {
        modal::bildir(this, QMessageBox::Critical, KLASOR_KULLANILAMIYOR, cekirdek::hata_metni::kullanici_cumlesi(e));
    }
    _mlist_doldur();
}

void AyarlarDiyalogu::_mlist_varsayilan() {
    try {
        ay::musteri_listesi_klasoru_ayarla(QString());
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    _mlist_doldur();
}

void AyarlarDiyalogu::_mlist_ac() {
    klasoru_ac(kullanilan(ay::musteri_listesi_klasoru(), mlist_varsayilan_klasoru()));
}

void AyarlarDiyalogu::_buro_odeme_kaydet() {
    ay::BuroOdeme b;
    try {
        b = ay::buro_odeme_ayarla(kutu_iban->text(), kutu_alici->text());
    } catch (const cekirdek::DegerHatasi& e) {
        durum_yaz(etiket_odeme, QStringLiteral("⚠ ") + e.cumle());
        return;
    } catch (...) {
        durum_yaz(etiket_odeme, QStringLiteral("⚠ ") + cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    kutu_iban->setText(ay::iban_bicimle(b.iban));
    kutu_alici->setText(b.alici);
    durum_yaz(etiket_odeme, b.iban.isEmpty()
                                ? QStringLiteral("✔ Ödeme bilgisi kaldırıldı.")
                                : QStringLiteral("✔ Kaydedildi — bildirimde muhasebe ücretinin altında yazılır."));
}

void AyarlarDiyalogu::_ebeyan_doldur() {
    for (QLineEdit* k : std::as_const(ebeyan_kutulari)) {
        k->clear();
        k->setPlaceholderText(QString());
    }
    QMap<QString, QString> d;
    try {
        d = sifre::ebeyan_oku();
    } catch (const sifre::SifreHatasi& e) {
        durum_yaz(etiket_ebeyan, QStringLiteral("⚠ ") + e.cumle());
        return;
    }
    for (const sifre::Alan& a : sifre::EBEYAN_ALANLARI()) {
        QLineEdit* k = ebeyan_kutulari.value(a.kod);
        if (!k) continue;
        if (!a.gizli) k->setText(d.value(a.kod));
        else if (!d.value(a.kod).isEmpty()) k->setPlaceholderText(EBEYAN_KAYITLI);
    }
    const bool kayitli = !d.value(QStringLiteral("kullanici")).isEmpty() &&
                         (!d.value(QStringLiteral("parola")).isEmpty() || !d.value(QStringLiteral("sifre")).isEmpty());
    durum_yaz(etiket_ebeyan, kayitli
                                 ? QStringLiteral("✔ Kayıtlı — Mali Veriler › 'GİB'den Beyanname Al' kullanılabilir.")
                                 : QStringLiteral("Girilmedi — kullanıcı kodu, parola ve şifreyi yazıp kaydedin."));
}

void AyarlarDiyalogu::_ebeyan_kaydet() {
    QMap<QString, QString> degerler;
    for (auto it = ebeyan_kutulari.cbegin(); it != ebeyan_kutulari.cend(); ++it) degerler.insert(it.key(), it.value()->text());
    try {
        sifre::ebeyan_kaydet(degerler);
    } catch (const sifre::SifreHatasi& e) {
        durum_yaz(etiket_ebeyan, QStringLiteral("⚠ ") + e.cumle());  // the boxes stay as typed
        return;
    }
    _ebeyan_doldur();
}

void AyarlarDiyalogu::_ebeyan_sil() {
    sifre::ebeyan_sil();
    _ebeyan_doldur();
}

// ---- e-declaration API ----

void AyarlarDiyalogu::_api_doldur() {
    api::Bilgi b;
    QString hata;
    try {
        b = api::bilgi_oku();
    } catch (const sifre::SifreHatasi& e) {
        hata = QStringLiteral("⚠ ") + e.cumle();
    }
    kutu_api_anahtar->clear();
    kutu_api_anahtar->setPlaceholderText(b.anahtar.isEmpty() ? API_YER_TUTUCU : API_KAYITLI);
    kutu_api_vkn->setText(b.vkn);

    const ay::EbeyanZamanlama z = ay::ebeyan_api_zamanlama();
    {
        const QSignalBlocker b1(kutu_api_kip), b2(kutu_api_bas), b3(kutu_api_bit), b4(kutu_api_aralik);
        const int sira = kutu_api_kip->findData(z.kip);
        kutu_api_kip->setCurrentIndex(sira < 0 ? 0 : sira);
        kutu_api_bas->setValue(z.bas);
        kutu_api_bit->setValue(z.bit);
        kutu_api_aralik->setValue(z.aralik);
    }
    _api_zaman_gorunum();

    if (!hata.isEmpty()) {
        durum_yaz(etiket_api, hata);
        return;
    }
    if (!b.anahtar.isEmpty() && !b.vkn.isEmpty()) {
        QString metin = QStringLiteral("✔ Kayıtlı — %1 › 'GİB e-Beyan'dan Al', Ödeme Kartı ve Mali Veriler "
                                       "bu yolu kullanır.")
                            .arg(cekirdek::modul_adlari::BEYANNAME_TAKIBI);
        if (!z.son.trimmed().isEmpty()) metin += QStringLiteral(" Son sorgu: %1.").arg(z.son.trimmed());
        durum_yaz(etiket_api, metin);
    } else {
        durum_yaz(etiket_api, QStringLiteral("Girilmedi — anahtar girilene dek beyannameler Velon'dan ve "
                                             "e-Beyanname'den (güvenlik kodu sorularak) alınmaya devam eder."));
    }
}

void AyarlarDiyalogu::_api_zaman_gorunum() {
    const QString kip = kutu_api_kip->currentData().toString();
    kutu_api_bas->setEnabled(kip != QLatin1String("kapali"));
    kutu_api_bit->setEnabled(kip != QLatin1String("kapali"));
    const bool saatlik = kip == QLatin1String("saatlik");
    etiket_api_her->setVisible(saatlik);
    kutu_api_aralik->setVisible(saatlik);
}

void AyarlarDiyalogu::_api_zaman_degisti() {
    ay::ebeyan_api_zamanlama_ayarla(kutu_api_kip->currentData().toString(), kutu_api_bas->value(),
                                    kutu_api_bit->value(), kutu_api_aralik->value());
    _api_zaman_gorunum();
}

bool AyarlarDiyalogu::_api_kaydet() {
    try {
        api::bilgi_kaydet(kutu_api_anahtar->text(), kutu_api_vkn->text());
    } catch (const sifre::SifreHatasi& e) {
        durum_yaz(etiket_api, QStringLiteral("⚠ ") + e.cumle());
        return false;
    }
    _api_doldur();
    return true;
}

QString AyarlarDiyalogu::_api_sina() {
    if (!kutu_api_anahtar->text().trimmed().isEmpty() && !_api_kaydet()) return {};
    QString metin;
    {
        const bicim::bekleme_imleci imlec;
        // The request runs on a thread of its own and is waited for without an event loop, so
        // no timer of the window runs midway.
        try {
            metin = QStringLiteral("✔ ") + api::baglanti_sina();
        } catch (const api::ApiHatasi& e) {
            metin = QStringLiteral("✕ ") + e.metin();
        } catch (const sifre::SifreHatasi& e) {
            metin = QStringLiteral("✕ ") + e.cumle();
        }
    }
    durum_yaz(etiket_api, metin);
    return metin;
}

void AyarlarDiyalogu::_api_dvd_ac() {
    const QString adres = api::dijital_vd_adresi();
    // Only a web address goes to the desktop's browser: anything else handed to the shell
    // could start a program or open a local file.
    if (!api::acilabilir_adres(adres)) {
        durum_yaz(etiket_api, QStringLiteral("⚠ Dijital Vergi Dairesi adresi ayarlarda güvenli bir web adresi (https://…) "
                                             "değil, bu yüzden açılmadı. Ayarlardaki adresi düzeltin."));
        return;
    }
    if (!altyapi::kabukla_ac(adres.trimmed()))
        durum_yaz(etiket_api, QStringLiteral("⚠ Dijital Vergi Dairesi tarayıcıda açılamadı — adresi tarayıcınıza "
                                             "kendiniz yazın: %1").arg(adres.trimmed()));
}

void AyarlarDiyalogu::_api_otomatik() {
    api_anahtar_istegi = true;
    accept();
}

bool AyarlarDiyalogu::_api_kopyala() {
    QString anahtar;
    try {
        anahtar = api::bilgi_oku().anahtar;
    } catch (const sifre::SifreHatasi& e) {
        durum_yaz(etiket_api, QStringLiteral("⚠ ") + e.cumle());
        return false;
    }
    if (anahtar.isEmpty()) {
        durum_yaz(etiket_api, QStringLiteral("⚠ Kayıtlı anahtar yok."));
        return false;
    }
    QClipboard* pano = QGuiApplication::clipboard();
    pano->setText(anahtar);
    // Outlives the dialog; clears only while the clipboard still holds exactly this key.
    const int ms = pano_temizleme_ms >= 0 ? pano_temizleme_ms : api::kasa_temizle_sure() * 1000;
    QTimer::singleShot(ms, qApp, [anahtar] {
        QClipboard* p = QGuiApplication::clipboard();
        if (p && p->text() == anahtar) p->clear();
    });
    durum_yaz(etiket_api, QStringLiteral("✔ Anahtar panoya kopyalandı — Velon › SM/SMMM Bilgileri › Kurum Şifre "
                                         "Bilgileri › GIB Servis API KEY alanına yapıştırın (pano 60 sn sonra "
                                         "temizlenir)."));
    return true;
}

void AyarlarDiyalogu::_api_sil() {
    api::bilgi_sil();
    _api_doldur();
}

} // namespace arayuz
