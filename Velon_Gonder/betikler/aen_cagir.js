// Calls one of the screen's own functions by name with its arguments: true when it ran, an
// error text beginning "HATA: " when it failed or is missing.
// arguments: function name, argument list.
try {
  var f = window[arguments[0]];
  if (typeof f !== 'function') return 'HATA: ' + arguments[0] + ' yok';
  f.apply(window, arguments[1] || []);
  return true;
} catch (e) {
  return 'HATA: ' + e;
}
