// Writes the e-archive screen's range and ticks its revenue-administration switch.
// arguments: first date, last date.
var b = document.getElementById('basTarih'), s = document.getElementById('bitTarih'), g = document.getElementById('gib-servis');
if (b) b.value = arguments[0];
if (s) s.value = arguments[1];
if (g) g.checked = true;
return !!(b && s);
