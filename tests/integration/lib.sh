# Shared helpers of the whole-client tests.
client=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0

expect_line() {  # expect_line FILE FIXED-TEXT WHAT
  if grep -q -F -- "$2" "$1"; then echo "ok - $3"; else echo "not ok - $3 (no line with: $2)"; failures=$((failures + 1)); fi
}

expect_no_line() {
  if grep -q -F -- "$2" "$1"; then echo "not ok - $3 (unexpected: $2)"; failures=$((failures + 1)); else echo "ok - $3"; fi
}

expect_eq() {  # expect_eq ACTUAL EXPECTED WHAT
  if [ "$1" = "$2" ]; then echo "ok - $3"; else echo "not ok - $3 (got '$1', expected '$2')"; failures=$((failures + 1)); fi
}

# encipher SEED IV-HEX IN OUT: DES-CBC/PKCS#7 under the key cut from the seed's MD5, made by the
# openssl command line so the check does not rest on our own cipher code.
encipher() {
  local md5 key
  md5=$(printf '%s' "$1" | md5sum | cut -c1-32)
  key=$(printf '%s' "${md5:24:8}" | od -An -tx1 | tr -d ' \n')
  openssl enc -des-cbc -provider legacy -provider default -nosalt -K "$key" -iv "$2" -in "$3" -out "$4"
}

finish() {
  if [ "$failures" -ne 0 ]; then echo "FAIL: $failures check(s) failed"; exit 1; fi
  echo "PASS"
}
