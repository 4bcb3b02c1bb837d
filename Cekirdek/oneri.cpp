#include "Cekirdek/oneri.h"

#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Fis_Ortak/cerceve.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace cekirdek::oneri {

using altyapi::Json;

namespace {

const QString BOS_SATIR = QStringLiteral("\n\n");

// The program tooltip of a decision the engine made by itself.
QString program_ipucu(const QString& izi) {
    const QString ic = parantez_ici(izi);
    if (izi.startsWith(QStringLiteral("K1 BELİRSİZ")))
        return QStringLiteral("Aynı unvan hesap planında birden çok hesapta var (%1) — karar bilerek verilmedi.").arg(ic);
    if (izi.startsWith(QLatin1String("K1 cari"))) {
        const QString yon_ayraci = QStringLiteral("· yön:");
        const qsizetype i = ic.indexOf(yon_ayraci);
        if (i >= 0) {
            const QString unvan = ic.left(i).trimmed();
            const QString yon = ic.mid(i + yon_ayraci.size()).trimmed();
            return QStringLiteral("Hesap planındaki cari unvanı eşleşti (%1) ama aynı unvan BİRDEN ÇOK kartta duruyor — "
                                  "hangisi olduğuna paranın yönü karar verdi (%2). Para çıkışında borç kartı (32x/33x), "
                                  "girişinde alacak kartı (12x/13x) seçilir. Yanlışsa bu cariye kural yazın: kural bu "
                                  "seçimi ezer ve o carinin bütün hareketleri hep aynı hesaba gider.")
                .arg(unvan, yon);
        }
        return QStringLiteral("Hesap planındaki cari unvanı eşleşti: %1").arg(ic);
    }
    if (izi.startsWith(u'K')) {
        const qsizetype bosluk = izi.indexOf(u' ');
        const QString ilk = bosluk < 0 ? izi : izi.left(bosluk);
        qsizetype k = 0;
        while (k < ilk.size() && ilk.at(k) == u'K') ++k;
        QString no = ilk.mid(k);
        if (no.isEmpty()) no = QStringLiteral("?");
        QString kalan = bosluk < 0 ? QString() : izi.mid(bosluk + 1);
        const bool anahtarli = izi.endsWith(u')') && izi.indexOf(u'(') >= 0;
        if (anahtarli) {
            const qsizetype p = kalan.indexOf(u'(');
            if (p >= 0) kalan = kalan.left(p);
        }
        kalan = kalan.trimmed();
        if (kalan.isEmpty()) kalan = QStringLiteral("adsız kural");
        QString tanim = no + QStringLiteral(". kural “") + kalan + QStringLiteral("”");
        if (anahtarli && !ic.isEmpty()) tanim += QStringLiteral(", anahtar: ") + ic;
        return QStringLiteral("Firma kuralı: %1.").arg(tanim);
    }
    if (izi.isEmpty())
        return QStringLiteral("Kayıttan okundu: karar üretilmiş fişten geliyor, hangi kuralın yazdığı fişte tutulmuyor. "
                              "Ayrıntı için '%1'.")
            .arg(QStringLiteral("Fişi Yeniden Denetle"));
    return izi;
}

} // namespace

QString parantez_ici(const QString& izi) {
    if (!izi.endsWith(u')')) return {};
    const qsizetype a = izi.indexOf(u'(');
    const qsizetype b = izi.lastIndexOf(u')');
    if (a < 0 || b <= a) return {};
    return izi.mid(a + 1, b - a - 1);
}

KararNotu karar_notu(const QString& izi, const QString& atlandi, const QString& virman_kod, const QString& virman_adi,
                     bool bekleyen, std::optional<bool> kullanici, bool gecici_onay) {
    const bool karar_kullanici = kullanici ? *kullanici : izi.startsWith(QStringLiteral("Ö "));
    const QString kisa = virman_etiketi(virman_kod, virman_adi);
    const QString virman = QStringLiteral("virman");
    if (!atlandi.isEmpty())
        return {QStringLiteral("Virman ← %1 fişinde işlendi").arg(atlandi), virman,
                QStringLiteral("Bankalar arası aktarım — KARŞI HESAPTA İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Bu hareket %1 fişinde ZATEN yazıldı; mükerrer kayıt olmasın diye bu fişe girmiyor. "
                                   "Yani kaybolmadı: karşılığı orada duruyor.")
                        .arg(atlandi)};
    if (!virman_kod.isEmpty() && izi.startsWith(QLatin1String("V tespit"))) {
        QString kaynak = parantez_ici(izi);
        if (kaynak.isEmpty()) kaynak = QStringLiteral("tarih+tutar");
        QString ifade = kaynak;
        if (kaynak == QLatin1String("tarih+tutar")) ifade = QStringLiteral("tarih+tutar eşleşmesi");
        else if (kaynak == QLatin1String("banka_kodu")) ifade = QStringLiteral("Alıcı Banka kodundan");
        else if (kaynak == QLatin1String("elle")) ifade = QStringLiteral("kullanıcı onayı");
        return {QStringLiteral("Virman → %1 · %2").arg(kisa, ifade), virman,
                QStringLiteral("Toplu koşu bu hareketi karşı hesabın ekstresindeki ters yönlü hareketle eşleştirdi (%1). "
                               "Karar virman_tespit.json dosyasında durur; yanlışsa toplu koşu raporundaki 'Tespiti "
                               "Kaldır' ile geri alın — karşı hesabın fişi bu hareketi atlamış olabilir, iki hesabı da "
                               "yeniden üretin.")
                    .arg(ifade)};
    }
    if (!virman_kod.isEmpty() && karar_kullanici)
        return {QStringLiteral("Virman → %1 · Kullanıcı Karar Verdi").arg(kisa), virman,
                QStringLiteral("Bankalar arası aktarım — BU FİŞTE İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Karşılığı %1 hesabına yazıldı; karşı hesabı SİZ işaretlediniz. Hareket virman "
                                   "defterine de düştü: o bankanın ekstresini işlediğinizde aynı hareket tekrar "
                                   "YAZILMAYACAK, 'karşı hesapta işlendi' diye işaretlenecek.")
                        .arg(kisa)};
    if (!virman_kod.isEmpty())
        return {QStringLiteral("Virman → %1 · Yapay Zeka Karar Verdi").arg(kisa), virman,
                QStringLiteral("Bankalar arası aktarım — BU FİŞTE İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Karşılığı %1 hesabına yazıldı. Karşı hesap açıklamadaki IBAN ya da şube/hesap "
                                   "numarasından bulundu (%2) — tahmin değil, kimlik eşleşmesi. Hareket virman "
                                   "defterine de düştü: o bankanın ekstresini işlediğinizde tekrar YAZILMAYACAK.")
                        .arg(kisa, izi.isEmpty() ? QStringLiteral("kimlik eşleşmesi") : izi)};
    const QString bek = QStringLiteral("bekleyen");
    if (bekleyen && gecici_onay)
        return {QStringLiteral("Kullanıcı geçici hesaba bıraktı — bu koşuda"), bek,
                QStringLiteral("Bu satırı 'Kalanları Geçici Hesaba At' ile SİZ geçici hesaba bıraktınız. Karar yalnız bu "
                               "koşu için geçerli — kalıcı kayıt yazılmadı (geçici hesaba öğretme motorca yasak), panel "
                               "yeniden açılınca satır gene '—' gelir. Denetim raporu bu satırları uyarı olarak "
                               "listelemeye devam eder; kural yazarsanız kural kazanır.")};
    if (bekleyen && izi.startsWith(QLatin1String("V?")))
        return {QStringLiteral("Kendi hesabımıza aktarım — karşı banka belirsiz"), bek,
                QStringLiteral("Kendi hesabınıza aktarım görünüyor (açıklamada firma unvanınız geçiyor) ama hangi "
                               "bankanız olduğu belli değil — banka karşı IBAN'ı yazmamış. Karşı hesap sütununa çift "
                               "tıklayıp 'KENDİ BANKA HESAPLARIM'dan işaretleyin; yoksa karşı bankanın ekstresi "
                               "işlendiğinde aynı hareket iki fişte birden görünebilir.")};
    if (bekleyen)
        return {QStringLiteral("Karar verilmedi — bekleyen hesapta"), bek,
                QStringLiteral("Hiçbir kural eşleşmedi. Karşı hesap sütununa çift tıklayıp hesabı işaretleyin ya da bu "
                               "açıklama için kural yazın.")};
    if (karar_kullanici)
        return {QStringLiteral("Kullanıcı Kararı"), QStringLiteral("kullanici"),
                QStringLiteral("Bu açıklama çekirdeğini SİZ öğrettiniz; karar ") +
                    (izi.startsWith(QStringLiteral("Ö öğrenilmiş~benzer"))
                         ? QStringLiteral("benzer bir açıklamadan eşleşti (yazım farkı) — yanlışsa hesabı değiştirip "
                                          "yeniden öğretin.")
                         : QStringLiteral("kayıtlı olduğu için kural yazmaya gerek kalmadı."))};
    return {QStringLiteral("Yapay Zeka Karar Verdi"), QStringLiteral("program"), program_ipucu(izi)};
}

QString virman_etiketi(const QString& kod, const QString& ad) {
    static const QRegularExpression iban(QStringLiteral("TR[0-9 ]{15,}[0-9]"));
    QString kisa;
    qsizetype son = 0;
    QRegularExpressionMatchIterator it = iban.globalMatch(ad);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString parca = m.captured(0);
        parca.remove(u' ');
        kisa += ad.mid(son, m.capturedStart(0) - son);
        kisa += parca.size() > 12 ? parca.left(4) + QStringLiteral("…") + parca.right(4) : m.captured(0);
        son = m.capturedEnd(0);
    }
    kisa += ad.mid(son);
    QStringList parcalar;
    if (!kod.isEmpty()) parcalar << kod;
    if (!kisa.isEmpty()) parcalar << kisa;
    return parcalar.join(u' ');
}

QList<QPair<QString, QString>> sik_hesaplar(const QString& dizin, const QList<QPair<QString, QString>>& secenekler,
                                            const QStringList& ek, int sinir) {
    QHash<QString, qint64> agirlik;
    QStringList sira;
    const auto ekle = [&](const QString& kod, qint64 a) {
        if (kod.isEmpty()) return;
        if (!agirlik.contains(kod)) sira << kod;
        agirlik[kod] += a;
    };
    const auto oku = [](const QString& yol) -> std::optional<Json> {
        try {
            return fis_ortak::json_oku(yol);
        } catch (...) {
            return std::nullopt;
        }
    };
    try {
        if (const auto j = oku(banka_aktarim::ogrenilen_yolu(dizin)); j && j->is_object()) {
            const Json& l = fis_ortak::json_al(*j, "kayitlar");
            if (l.is_array())
                for (const Json& k : l) {
                    if (!k.is_object()) continue;
                    const QString kod = fis_ortak::json_metin(fis_ortak::json_al(k, "hesap")).trimmed();
                    const Json& adet = fis_ortak::json_al(k, "adet");
                    const qint64 n = adet.is_number() ? qint64(adet.get<double>()) : 1;
                    ekle(kod, std::max<qint64>(1, n));
                }
        }
    } catch (...) {
    }
    QStringList yollar;
    try {
        yollar = banka_aktarim::kural_yollari(dizin);
    } catch (...) {
    }
    for (const QString& y : yollar) {
        const auto j = oku(y);
        if (!j || !j->is_object()) continue;
        const Json& l = fis_ortak::json_al(*j, "kurallar");
        if (!l.is_array()) continue;
        for (const Json& r : l)
            if (r.is_object()) ekle(fis_ortak::json_metin(fis_ortak::json_al(r, "hesap")).trimmed(), 2);
    }
    for (const QString& k : ek) ekle(k.trimmed(), 3);

    QHash<QString, QString> adlar;
    for (const auto& [kod, ad] : secenekler)
        if (!adlar.contains(kod)) adlar.insert(kod, ad);
    QStringList adaylar;
    for (const QString& k : sira)
        if (adlar.contains(k)) adaylar << k;
    std::stable_sort(adaylar.begin(), adaylar.end(),
                     [&](const QString& a, const QString& b) { return agirlik.value(a) > agirlik.value(b); });
    QList<QPair<QString, QString>> sonuc;
    for (const QString& k : adaylar) {
        if (sonuc.size() >= sinir) break;
        sonuc.append({k, adlar.value(k)});
    }
    return sonuc;
}

} // namespace cekirdek::oneri
