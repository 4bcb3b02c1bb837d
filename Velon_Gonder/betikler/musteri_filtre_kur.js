// Sets the customer list's year and class boxes, empties the state box and applies the filter
// through the page's own function gonder('yil'). Whether it ran.
// arguments: year, class.
try {
  var d = document;
  var y = d.getElementById('YIL'), s = d.getElementById('SINIF'), u = d.getElementById('DURUM');
  if (!y || !s || typeof window.gonder !== 'function') return false;
  y.value = arguments[0];
  s.value = arguments[1];
  if (u) u.value = '';
  window.gonder('yil');
  return true;
} catch (e) {
  return false;
}
