#pragma once

#include <QString>

namespace jet {

// A server's connection text as libpq reads it: key=value pairs ("host=h dbname=d", a value
// optionally in single quotes with backslash escapes), or a URI
// ("postgresql://user:secret@host/db?sslmode=require", also postgres://). The password keys
// (password and sslpassword) are matched in any letter case, and percent-encoded in a URI's
// query. libpq reads a dbname that holds '=' or starts with the scheme as a whole connection
// text of its own, so a password inside such a dbname counts too. libpq's own parser reads the
// text as well, so nothing it would take for a password is missed.

// Whether the text names a password anywhere (even an empty one): key=value, the URI's
// user:password@, its ?password= / &password= parameters, or any of these inside a dbname.
bool carriesPassword(const QString& connection);

// The text as written, with the value of every password in it, and the whole value of a dbname
// that holds one, shown as ***.
QString maskedConnection(const QString& connection);

// A message about `connection` (libpq's own texts may quote parts of it) with that
// connection's passwords shown as ***.
QString maskedMessage(const QString& message, const QString& connection);

} // namespace jet
