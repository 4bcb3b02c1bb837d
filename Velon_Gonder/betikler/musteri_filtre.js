// The customer list's filter state in the content frame's document: its ready state, the
// values of the year and class boxes (null when a box is missing), the frame's address and the
// first 300 characters of the body text; an error text on failure.
try {
  var d = document;
  var y = d.getElementById('YIL'), s = d.getElementById('SINIF');
  return {
    hazir: d.readyState,
    yil: y ? String(y.value) : null,
    sinif: s ? String(s.value) : null,
    adres: String(location.href),
    metin: d.body ? String(d.body.innerText || '').slice(0, 300) : ''
  };
} catch (e) {
  return {hata: String(e)};
}
