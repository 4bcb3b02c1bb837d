#include "Velon_Gonder/secenekler.h"

namespace velon_robot {

namespace {

constexpr int YARDIM_SUTUNU = 26;  // where the help text of an option begins

const QString KONUMLU = QStringLiteral("şablon");

Secenek bayrak(const char* ad, const QString& yardim) {
    return {QString::fromLatin1(ad), {}, ArgumanTuru::Bayrak, {}, yardim};
}
Secenek deger(const char* ad, const char* yer, const QString& yardim, const QStringList& secimler = {}) {
    return {QString::fromLatin1(ad), QString::fromUtf8(yer), ArgumanTuru::Deger, secimler, yardim};
}

const Secenek* bul(const QString& ad) {
    for (const Secenek& s : SECENEKLER())
        if (s.ad == ad) return &s;
    return nullptr;
}

QString secim_listesi(const Secenek& s) {
    QStringList tirnakli;
    for (const QString& x : s.secimler) tirnakli << QLatin1Char('\'') + x + QLatin1Char('\'');
    return tirnakli.join(QStringLiteral(", "));
}

void deger_koy(Secimler& sonuc, const Secenek& s, const QString& d) {
    if (!s.secimler.isEmpty() && !s.secimler.contains(d))
        throw ArgumanHatasi(QStringLiteral("%1: geçersiz seçim: '%2' (seçenekler: %3)").arg(s.ad, d, secim_listesi(s)));
    sonuc.degerler.insert(s.ad, d);
}

// An argument that stands for an option rather than a value: it begins with "-" and is no
// negative number.
bool secenege_benzer(const QString& a) {
    if (!a.startsWith(QLatin1Char('-')) || a.size() < 2) return false;
    bool sayi = false;
    a.toDouble(&sayi);
    return !sayi;
}

} // namespace

const QStringList& RAPOR_TURLERI() {
    static const QStringList t{
        QStringLiteral("beyanname-takip"), QStringLiteral("entegrasyon"),      QStringLiteral("fis-dokumu"),
        QStringLiteral("fis-dokumu-gelir"), QStringLiteral("fis-dokumu-gider"), QStringLiteral("gib-api-anahtari"),
        QStringLiteral("hesap-ekle"),       QStringLiteral("hesap-plani"),      QStringLiteral("hizli-fis"),
        QStringLiteral("isletme-detay"),    QStringLiteral("mizan"),            QStringLiteral("muavin"),
        QStringLiteral("velon-sifreleri"),  QStringLiteral("yevmiye")};
    return t;
}

const QStringList& TARAYICILAR() {
    static const QStringList t{QStringLiteral("edge"), QStringLiteral("chrome")};
    return t;
}

const QList<Secenek>& SECENEKLER() {
    static const QList<Secenek> s{
        deger("--firma", "FIRMA",
              QStringLiteral("müşterinin Velon'un müşteri listesindeki adı (yükleme için gerekli; raporda firmayı "
                             "seçer, sonunda önceki firma yeniden seçilir)")),
        deger("--vergi-no", "VKN", QStringLiteral("Velon'daki firmanın göstermesi gereken vergi numarası (--gizli ile gerekli)")),
        deger("--uye-no", "UYE_NO",
              QStringLiteral("açık hesapta beklenen Velon üye numarası (başka bir Velon hesabına gönderilmesin diye)")),
        deger("--donem", "YIL", QStringLiteral("dönem yılı, örneğin 2026")),
        deger("--sirket-id", "SIRKET_ID",
              QStringLiteral("öğrenilmiş Velon firma kimliği: müşteri listesi taranmadan doğrudan o firmaya geçilir")),
        bayrak("--sormadan", QStringLiteral("fişler kesilmeden önce onay sorulmaz")),
        bayrak("--kimliksiz", QStringLiteral("giriş alanları kullanıcıya bırakılır")),
        bayrak("--gizli",
               QStringLiteral("görünmez kip: pencere gösterilmez; kayıtlı kimlik, 2FA anahtarı ve --sormadan gerekir")),
        bayrak("--bagli", QStringLiteral("açık Velon oturumuna bağlanır: giriş, güvenlik kodu ve parola yok")),
        bayrak("--oturum-ac",
               QStringLiteral("robotun bağlanabileceği bir pencerede Velon'u açar; --kimlikle yoksa girişi kullanıcı yapar")),
        bayrak("--kimlikle",
               QStringLiteral("--oturum-ac ile: robot kasadaki kimlikle giriş yapar; --gizli ile pencere hiç görünmez")),
        bayrak("--captcha-koprusu", QStringLiteral("güvenlik kodu uygulama üzerinden sorulur ve standart girdiden okunur")),
        bayrak("--oturum-kapat", QStringLiteral("robotun tarayıcı penceresini kapatır (görünmez kipten çıkış)")),
        bayrak("--pencere-goster", QStringLiteral("--oturum-ac ile: oturum açılınca robotun penceresini ekrana getirir")),
        bayrak("--pencere-gizle", QStringLiteral("robotun penceresini yeniden ekran dışına alır")),
        bayrak("--oturum-tazele",
               QStringLiteral("açık oturumu zaman aşımına uğramasın diye tazeler; ekrana dokunmaz, giriş yapmaz")),
        bayrak("--oturum-durumu", QStringLiteral("açık bir Velon oturumu olup olmadığını söyler")),
        {QStringLiteral("--musteriler"), QStringLiteral("ARA"), ArgumanTuru::IstegeBagli, {},
         QStringLiteral("açık hesabın müşteri adlarını listeler; verilen metin listeyi süzer")},
        deger("--rapor-indir", "TÜR", QStringLiteral("bir rapor türünü çalıştırır"), RAPOR_TURLERI()),
        bayrak("--kuru",
               QStringLiteral("yalnız hizli-fis: CSV'yi yükler, Velon'un okuduğunu doğrular, taslağı temizler, fiş kesmez")),
        bayrak("--liste-okunmadan",
               QStringLiteral("yalnız hizli-fis: Velon'un Gelir/Gider listesi okunamasa da (mükerrer kontrolü yapılamadan, "
                              "kullanıcının onayıyla) yükler ve keser")),
        deger("--hedef", "YOL",
              QStringLiteral("işin sonucu için dosya ya da klasör (hizli-fis ve hesap-ekle için yüklenecek CSV); "
                             "verilmezse rapor İndirilenler'de kalır ve yolu yazılır")),
        deger("--tarih-ilk", "TARİH", QStringLiteral("muavin: ilk fiş tarihi, Velon'un yazdığı biçimde")),
        deger("--tarih-son", "TARİH", QStringLiteral("muavin: son fiş tarihi")),
        deger("--fis-tipi", "LİSTE",
              QStringLiteral("mizan: virgülle ayrılmış fiş tipleri: 0 Açılış, 1 Tahsil, 2 Tediye, 3 Mahsup, 4 Kapanış "
                             "(0,1,2,3 kapanış fişlerini dışarıda bırakır)")),
        deger("--hesap-ilk", "HESAP", QStringLiteral("muavin ve mizan: ilk hesap kodu, örneğin 102")),
        deger("--hesap-son", "HESAP", QStringLiteral("muavin ve mizan: son hesap kodu")),
        deger("--musteri-tablosu", "JSON",
              QStringLiteral("müşteri tablosunu firma kimlikleriyle bu dosyaya yazar (müşteri verisi taşır; çağıran "
                             "kullandıktan sonra siler)")),
        deger("--yil", "YIL",
              QStringLiteral("--musteri-tablosu: yalnız bu yılın firmaları; isletme-detay ve beyanname-takip'e de geçer")),
        deger("--sinif", "LİSTE",
              QStringLiteral("--musteri-tablosu: virgülle ayrılmış Velon sınıf kodları: 1 = 1.Sınıf, 2 = 2.Sınıf, "
                             "3 = İşletme Defteri, 4 = Serbest Meslek, 5 = Basit Usül")),
        deger("--indir", "KİP",
              QStringLiteral("beyanname-takip: \"tumu\" = --atla dışındaki her onaylı satırın dosyaları; \"liste\" = "
                             "yalnız --indir-liste'dekiler")),
        deger("--donem-ay", "AY", QStringLiteral("beyanname-takip: yalnız bu dönem ayının beyannameleri (1-12; boş = hepsi)")),
        deger("--donem-yil", "YIL", QStringLiteral("beyanname-takip: dönem yılı")),
        deger("--atla", "JSON",
              QStringLiteral("beyanname-takip: önceden indirilmiş kimlikler, beyan ve sgk listeli bir nesne olarak")),
        deger("--hedefler", "JSON",
              QStringLiteral("beyanname-takip: hedefli sorgu, kimlikler ve sorgular (yil, kod) taşıyan bir nesne")),
        deger("--plan", "JSON", QStringLiteral("entegrasyon: firma ve kaynak planı")),
        bayrak("--getir",
               QStringLiteral("entegrasyon: Velon'un belge getirmesini de çalıştırır (fiş yazmaz); beyanname-takip: önce "
                              "Velon'un GİB'den getirmesini çalıştırır")),
        deger("--indir-liste", "JSON", QStringLiteral("beyanname-takip: yalnız bu kimliklerin beyanname dosyaları")),
        deger("--tarayici", "TARAYICI",
              QStringLiteral("--oturum-ac için tarayıcı (boş: kayıtlı ya da bulunan tarayıcı)"), TARAYICILAR()),
        bayrak("--yardim-tarayici",
               QStringLiteral("kendi tarayıcınızda açık Velon'un neden kullanılamadığını açıklar, bulunan tarayıcıları sayar")),
        bayrak("--tanimla", QStringLiteral("Velon kimlik bilgilerini kasaya kaydeder")),
        bayrak("--2fa-tanimla", QStringLiteral("iki aşamalı doğrulama anahtarını kasaya kaydeder")),
        bayrak("--unut", QStringLiteral("kimlik bilgilerini ve iki aşamalı doğrulama anahtarını siler")),
        bayrak("--arka-plan", QStringLiteral("arka plan işi: işin başında robotun penceresi gizlenir")),
    };
    return s;
}

Secimler secenekleri_coz(const QStringList& argv) {
    Secimler sonuc;
    bool secenekler_bitti = false;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QString a = argv.at(i);
        if (!secenekler_bitti && a == QLatin1String("--")) {
            secenekler_bitti = true;
            continue;
        }
        if (!secenekler_bitti && (a == QLatin1String("-h") || a == QLatin1String("--help"))) {
            sonuc.yardim = true;
            return sonuc;
        }
        if (secenekler_bitti || !secenege_benzer(a)) {
            if (!sonuc.sablon.isEmpty() || sonuc.var(KONUMLU))
                throw ArgumanHatasi(QStringLiteral("tanınmayan argüman: %1").arg(a));
            sonuc.sablon = a;
            sonuc.degerler.insert(KONUMLU, a);
            continue;
        }
        const qsizetype esit = a.indexOf(QLatin1Char('='));
        const QString ad = esit > 0 ? a.left(esit) : a;
        const Secenek* s = bul(ad);
        if (!s) throw ArgumanHatasi(QStringLiteral("tanınmayan seçenek: %1").arg(ad));
        switch (s->tur) {
        case ArgumanTuru::Bayrak:
            if (esit > 0) throw ArgumanHatasi(QStringLiteral("%1 değer almaz: %2").arg(ad, a.mid(esit + 1)));
            sonuc.bayraklar.insert(ad);
            break;
        case ArgumanTuru::Deger:
            if (esit > 0) {
                deger_koy(sonuc, *s, a.mid(esit + 1));
            } else {
                if (i + 1 >= argv.size() || secenege_benzer(argv.at(i + 1)))
                    throw ArgumanHatasi(QStringLiteral("%1 bir değer ister (%2)").arg(ad, s->yer_tutucu));
                deger_koy(sonuc, *s, argv.at(++i));
            }
            break;
        case ArgumanTuru::IstegeBagli:
            if (esit > 0)
                deger_koy(sonuc, *s, a.mid(esit + 1));
            else if (i + 1 < argv.size() && !secenege_benzer(argv.at(i + 1)) && argv.at(i + 1) != QLatin1String("--"))
                deger_koy(sonuc, *s, argv.at(++i));
            else
                deger_koy(sonuc, *s, QString());
            break;
        }
    }
    sonuc.degerler.remove(KONUMLU);
    return sonuc;
}

QString kullanim_satiri() {
    return QStringLiteral("kullanım: %1 [-h] [seçenekler] [%2]").arg(PROGRAM_ADI, KONUMLU);
}

QString yardim_metni() {
    auto satir = [](const QString& sol, const QString& yardim) -> QString {
        const QString bas = QStringLiteral("  ") + sol;
        if (bas.size() + 2 > YARDIM_SUTUNU)
            return bas + QLatin1Char('\n') + QString(YARDIM_SUTUNU, QLatin1Char(' ')) + yardim;
        return bas.leftJustified(YARDIM_SUTUNU) + yardim;
    };
    QStringList s{kullanim_satiri(), QString(), ACIKLAMA, QString(), QStringLiteral("konumlu argüman:")};
    s << satir(KONUMLU, QStringLiteral("yüklenecek fiş aktarım dosyası; var olan bir dosya değilse ve .xlsx ile "
                                       "bitmiyorsa firma klasörü adı (ya da bir parçası) sayılır ve o firmanın "
                                       "üretilmiş banka fişi dosyası kullanılır"));
    s << QString() << QStringLiteral("seçenekler:");
    s << satir(QStringLiteral("-h, --help"), QStringLiteral("bu yardımı gösterir ve çıkar"));
    for (const Secenek& o : SECENEKLER()) {
        QString sol = o.ad;
        if (o.tur == ArgumanTuru::Deger)
            sol += QLatin1Char(' ') + (o.secimler.isEmpty() ? o.yer_tutucu
                                                            : QString(QLatin1Char('{') + o.secimler.join(QLatin1Char(',')) +
                                                                      QLatin1Char('}')));
        else if (o.tur == ArgumanTuru::IstegeBagli)
            sol += QStringLiteral(" [") + o.yer_tutucu + QLatin1Char(']');
        s << satir(sol, o.yardim);
    }
    return s.join(QLatin1Char('\n'));
}

} // namespace velon_robot
