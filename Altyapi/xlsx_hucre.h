#pragma once
// The value of one worksheet cell, and the small conversions shared by the XLSX reader and
// writers: Excel serial days, date number formats, and OOXML's `_xHHHH_` text escapes.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace altyapi {

class HucreDegeri {
public:
    enum class Tur : quint8 { Bos, Metin, Sayi, Mantik, Tarih, TarihSaat, Hata };

    HucreDegeri() = default;
    static HucreDegeri metin(QString m) { HucreDegeri h; h.tur_ = Tur::Metin; h.m_ = std::move(m); return h; }
    static HucreDegeri sayi(double d) { HucreDegeri h; h.tur_ = Tur::Sayi; h.d_ = d; return h; }
    static HucreDegeri mantik(bool b) { HucreDegeri h; h.tur_ = Tur::Mantik; h.d_ = b ? 1 : 0; return h; }
    static HucreDegeri tarih(const QDate& g);
    static HucreDegeri tarih_saat(const QDateTime& z);
    // The same from the day and the time of day, without building a local date-time.
    static HucreDegeri tarih_saat(const QDate& gun, const QTime& saat);
    // An error value such as "#N/A" or "#DIV/0!".
    static HucreDegeri hata(QString kod) { HucreDegeri h; h.tur_ = Tur::Hata; h.m_ = std::move(kod); return h; }

    Tur tur() const { return tur_; }
    bool bos_mu() const { return tur_ == Tur::Bos; }
    bool metin_mi() const { return tur_ == Tur::Metin; }
    bool sayi_mi() const { return tur_ == Tur::Sayi; }
    bool mantik_mi() const { return tur_ == Tur::Mantik; }
    bool tarih_mi() const { return tur_ == Tur::Tarih || tur_ == Tur::TarihSaat; }
    bool hata_mi() const { return tur_ == Tur::Hata; }

    // Text of a text or error cell; empty otherwise.
    const QString& metin() const { return m_; }
    double sayi() const { return tur_ == Tur::Sayi ? d_ : 0.0; }
    bool mantik() const { return tur_ == Tur::Mantik && d_ != 0; }
    // A date cell whose number format writes the month before the day (m/d/yyyy,
    // mm/dd/yy hh:mm): what a spreadsheet set on a day-first text it read month first. The
    // readers mark it (xlsx::ay_gunden_once); it takes no part in comparing values.
    bool ay_once() const { return ay_once_; }
    void ay_once_koy(bool b) { ay_once_ = b && tarih_mi(); }
    // The currency a number cell's number format shows beside the number ("EUR" for
    // `#,##0.00 [$€-407]`, "TRY" for `#,##0.00 "₺"`): what the sheet says the amount is in.
    // Empty when the format shows none (every built-in format). Set by the XLSX reader
    // (xlsx::bicim_para_birimi); like ay_once it takes no part in comparing values.
    QString bicim_parasi() const;
    void bicim_parasi_koy(const QString& kod);
    // Day of a date or date-time cell (invalid otherwise).
    QDate gun() const { return tarih_mi() ? QDate::fromJulianDay(gun_) : QDate(); }
    // Date-time (local time; a date cell gives 00:00).
    QDateTime tarih_saat() const;
    // The value as a person would read it: text as is, numbers in their shortest form,
    // dates as YYYY-MM-DD (with " HH:MM:SS" for a date-time), truth values as "TRUE"/"FALSE".
    QString yazi() const;

    bool operator==(const HucreDegeri& o) const;
    bool operator!=(const HucreDegeri& o) const { return !(*this == o); }

private:
    // 40 bytes: a sheet holds hundreds of thousands of these.
    Tur tur_ = Tur::Bos;
    bool ay_once_ = false;  // in the padding before ms_
    quint8 para_ = 0;       // bicim_parasi: an index into the currencies it may name (0: none)
    qint32 ms_ = 0;         // milliseconds since midnight (date-time)
    union {
        qint64 gun_ = 0;    // Julian day (date, date-time)
        double d_;          // number, truth value
    };
    QString m_;             // text, error code
};

namespace xlsx {

// Serial day of an Excel date (with the time as the fraction) and back; `tarih_1904`
// selects the 1904 date system. The 1900 system keeps Excel's day 60 (1900-02-29),
// read as 1900-02-28.
HucreDegeri seriden_tarih(double seri, bool tarih_1904, bool saatli);
double tarihten_seri(const QDate& gun, bool tarih_1904);
double tarihten_seri(const QDateTime& zaman, bool tarih_1904);

// How a number format shows numbers: not as a date, as a date, or with a time of day.
enum class BicimTuru : quint8 { Sayi, Tarih, TarihSaat };
BicimTuru bicim_turu(int bicim_no, const QString& bicim_kodu);
// Whether a date format writes the month before the day and the year: m/d/yyyy, mm/dd/yy hh:mm,
// [$-409]m/d/yyyy, mmm d, yyyy. The built-in short date ids (14, 22) show the system's own
// writing and never count; nor do day-first, year-first and month-only formats.
bool ay_gunden_once(int bicim_no, const QString& bicim_kodu);
// Code of a built-in number format id ("" when the id has no fixed code).
QString yerlesik_bicim_kodu(int bicim_no);
// The ISO code of the currency a custom number format shows beside its numbers: a currency of
// a locale part ([$€-407], [$$-409], [$EUR], [$TL-41F]), a quoted one ("USD", " ₺") or a sign
// written bare ($, €, £, ₺); the first one the format shows. Space and fill characters (_€, *$)
// show none. Empty for a built-in id (below 50: the system's own writing, whatever code a file
// gives it; writers number their own formats from 50 or 164 on) and for a format that shows no
// currency.
QString bicim_para_birimi(int bicim_no, const QString& bicim_kodu);

// OOXML's escapes in text: `_xHHHH_` stands for one UTF-16 unit; `_x005F_` for "_".
QString kacislari_coz(const QString& metin);
// Characters XML cannot carry become `_xHHHH_`; a literal `_xHHHH_` gets `_x005F_` first.
QString kacislari_yaz(const QString& metin);

// "A1" reference parts: column letters <-> 1-based number.
QString sutun_harfi(int sutun);
int sutun_numarasi(const QString& harfler);  // 0 when not a column
QString hucre_adi(int satir, int sutun);       // 1-based row and column -> "B12"
// A cell of a sheet as Excel writes it: Sayfa1!B12, 'Hesap Hareketleri'!B12.
QString hucre_baglantisi(const QString& sayfa, const QString& hucre);

} // namespace xlsx
} // namespace altyapi
