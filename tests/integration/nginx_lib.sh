# A Debian nginx serving a folder on a free 127.0.0.1 port, under the test's own control: no
# daemon, its pid, error log and temporary folders in the test folder, and an access log that
# records each request's Range header. Source after lib.sh (it uses $work).
#
#   nginx_start ROOT [RATE]   serves ROOT (RATE: nginx limit_rate per connection, e.g. 512k)
#                             sets nginx_url (with a trailing "/") and nginx_access_log
#   nginx_stop

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

nginx_start() {
  local root rate dir port user_line=""
  root=$(cd "$1" && pwd) rate=${2:-0}
  rm -rf "$work/nginx" && mkdir -p "$work/nginx/logs" "$work/nginx/temp"
  dir=$(cd "$work/nginx" && pwd)
  port=$(free_port)
  # nginx's workers run as nobody unless told otherwise, and would answer 403 on a private tree.
  [ "$(id -u)" -eq 0 ] && user_line="user root;"
  cat >"$dir/nginx.conf" <<CONF
$user_line
daemon off;
worker_processes 2;
pid $dir/nginx.pid;
error_log $dir/logs/error.log warn;
events { worker_connections 1024; }
http {
  default_type application/octet-stream;
  log_format ranged '\$request "\$http_range" \$status \$body_bytes_sent';
  access_log $dir/logs/access.log ranged;
  client_body_temp_path $dir/temp/body;
  proxy_temp_path $dir/temp/proxy;
  fastcgi_temp_path $dir/temp/fastcgi;
  uwsgi_temp_path $dir/temp/uwsgi;
  scgi_temp_path $dir/temp/scgi;
  sendfile on;
  keepalive_requests 100000;
  server {
    listen 127.0.0.1:$port;
    root $root;
    location / { limit_rate $rate; }
  }
}
CONF
  nginx -p "$dir" -c "$dir/nginx.conf" -e "$dir/logs/error.log" &
  nginx_pid=$!
  nginx_url="http://127.0.0.1:$port/"
  nginx_access_log="$dir/logs/access.log"
  for _ in $(seq 100); do
    if python3 -c "import socket,sys; socket.create_connection(('127.0.0.1',$port),0.2)" 2>/dev/null; then return 0; fi
    sleep 0.05
  done
  echo "not ok - nginx did not start"; cat "$dir/logs/error.log"; failures=$((failures + 1))
  return 1
}

nginx_stop() {
  [ -n "${nginx_pid:-}" ] || return 0
  kill "$nginx_pid" 2>/dev/null
  wait "$nginx_pid" 2>/dev/null
  nginx_pid=""
}
