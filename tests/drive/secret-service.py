#!/usr/bin/env python3
"""A secret service of the drive's own on its private session bus
(org.freedesktop.secrets, the freedesktop.org Secret Service API): one
collection, the default, always unlocked and held in memory only, so that the
program keeps and reads its tokens without a prompt, the same way on every run,
and nothing reaches the desktop's own keyring.

    secret-service.py [--ready FILE] [--secret NAME=VALUE ...]

tests/drive/drive.sh starts it on the bus it made, before the program. It owns
the bus name, then writes "ready" to FILE. Each --secret is stored before
that, as the program stores one (the attributes "user" NAME and "server"
Quorbel), so that a drive can start with an account already linked. Sessions
are plain: the secrets cross the private bus unencrypted, as the API allows
between processes of one user. Ends on SIGTERM."""

import argparse
import signal
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.secrets"
ROOT = "/org/freedesktop/secrets"
SERVICE = "org.freedesktop.Secret.Service"
COLLECTION = "org.freedesktop.Secret.Collection"
ITEM = "org.freedesktop.Secret.Item"
SESSION = "org.freedesktop.Secret.Session"
PROPERTIES = "org.freedesktop.DBus.Properties"
NO_PROMPT = dbus.ObjectPath("/")
# The service the program names its secrets by (api/secrets/QtKeychainKeyring).
PROGRAM_SERVICE = "Quorbel"


class NotSupported(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.NotSupported"


class NoSuchObject(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.Secret.Error.NoSuchObject"


class UnknownProperty(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.UnknownProperty"


class Exported(dbus.service.Object):
    """An object of the API with read-only properties (the program sets none)."""

    SUPPORTS_MULTIPLE_OBJECT_PATHS = True

    def properties(self, interface):
        raise NotImplementedError

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = self.properties(interface)
        if name not in values:
            raise UnknownProperty(f"no property {interface}.{name}")
        return values[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties(interface)

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        raise NotSupported("the drive's secret service keeps its properties")


class Session(Exported):
    def __init__(self, bus, path, service):
        super().__init__(bus, path)
        self.path = dbus.ObjectPath(path)
        self.service = service

    def properties(self, interface):
        return {}

    @dbus.service.method(SESSION)
    def Close(self):
        self.service.sessions.pop(self.path, None)
        self.remove_from_connection()


class Item(Exported):
    def __init__(self, bus, path, collection, label, attributes, value, content_type):
        super().__init__(bus, path)
        self.path = dbus.ObjectPath(path)
        self.collection = collection
        self.label = label
        self.attributes = dict(attributes)
        self.value = bytes(value)
        self.content_type = content_type
        self.created = int(time.time())
        self.modified = self.created

    def properties(self, interface):
        return {
            "Locked": dbus.Boolean(False),
            "Attributes": dbus.Dictionary(self.attributes, signature="ss"),
            "Label": dbus.String(self.label),
            "Created": dbus.UInt64(self.created),
            "Modified": dbus.UInt64(self.modified),
        }

    def secret(self, session):
        return dbus.Struct((dbus.ObjectPath(session), dbus.ByteArray(b""), dbus.ByteArray(self.value),
                            dbus.String(self.content_type)), signature="oayays")

    def matches(self, attributes):
        return all(self.attributes.get(key) == value for key, value in attributes.items())

    @dbus.service.method(ITEM, out_signature="o")
    def Delete(self):
        self.collection.items.remove(self)
        self.remove_from_connection()
        return NO_PROMPT

    @dbus.service.method(ITEM, in_signature="o", out_signature="(oayays)")
    def GetSecret(self, session):
        return self.secret(session)

    @dbus.service.method(ITEM, in_signature="(oayays)")
    def SetSecret(self, secret):
        self.value = bytes(secret[2])
        self.content_type = str(secret[3])
        self.modified = int(time.time())


class Collection(Exported):
    def __init__(self, bus, path, label):
        super().__init__(bus, path)
        self.bus = bus
        self.path = dbus.ObjectPath(path)
        self.label = label
        self.items = []
        self.made = 0
        self.created = int(time.time())

    def properties(self, interface):
        return {
            "Items": dbus.Array([item.path for item in self.items], signature="o"),
            "Label": dbus.String(self.label),
            "Locked": dbus.Boolean(False),
            "Created": dbus.UInt64(self.created),
            "Modified": dbus.UInt64(self.created),
        }

    def store(self, label, attributes, value, content_type, replace):
        if replace:
            for item in self.items:
                if item.attributes == dict(attributes):
                    item.label, item.value, item.content_type = label, bytes(value), content_type
                    item.modified = int(time.time())
                    return item
        self.made += 1
        item = Item(self.bus, f"{self.path}/{self.made}", self, label, attributes, value, content_type)
        self.items.append(item)
        return item

    @dbus.service.method(COLLECTION, out_signature="o")
    def Delete(self):
        raise NotSupported("the drive's default collection stays")

    @dbus.service.method(COLLECTION, in_signature="a{ss}", out_signature="ao")
    def SearchItems(self, attributes):
        return dbus.Array([item.path for item in self.items if item.matches(attributes)], signature="o")

    @dbus.service.method(COLLECTION, in_signature="a{sv}(oayays)b", out_signature="oo")
    def CreateItem(self, properties, secret, replace):
        label = str(properties.get(ITEM + ".Label", ""))
        attributes = {str(k): str(v) for k, v in properties.get(ITEM + ".Attributes", {}).items()}
        item = self.store(label, attributes, secret[2], str(secret[3]), bool(replace))
        return item.path, NO_PROMPT


class Service(Exported):
    def __init__(self, bus):
        super().__init__(bus, ROOT)
        self.bus = bus
        self.sessions = {}
        self.opened = 0
        # The default collection answers at its alias's path too, where
        # clients that store "in the default collection" address it.
        self.default = Collection(bus, ROOT + "/collection/login", "Login")
        self.default.add_to_connection(bus, ROOT + "/aliases/default")

    def properties(self, interface):
        return {"Collections": dbus.Array([self.default.path], signature="o")}

    def items(self):
        return {item.path: item for item in self.default.items}

    @dbus.service.method(SERVICE, in_signature="sv", out_signature="vo")
    def OpenSession(self, algorithm, _input):
        if algorithm != "plain":
            raise NotSupported(f"the drive's secret service offers plain sessions only, not {algorithm}")
        self.opened += 1
        session = Session(self.bus, f"{ROOT}/session/s{self.opened}", self)
        self.sessions[session.path] = session
        return dbus.String("", variant_level=1), session.path

    @dbus.service.method(SERVICE, in_signature="a{sv}s", out_signature="oo")
    def CreateCollection(self, _properties, _alias):
        # One collection is enough for a drive: every new one is the default.
        return self.default.path, NO_PROMPT

    @dbus.service.method(SERVICE, in_signature="a{ss}", out_signature="aoao")
    def SearchItems(self, attributes):
        found = [item.path for item in self.default.items if item.matches(attributes)]
        return dbus.Array(found, signature="o"), dbus.Array([], signature="o")

    @dbus.service.method(SERVICE, in_signature="ao", out_signature="aoo")
    def Unlock(self, objects):
        return dbus.Array(objects, signature="o"), NO_PROMPT

    @dbus.service.method(SERVICE, in_signature="ao", out_signature="aoo")
    def Lock(self, _objects):
        # Nothing here locks: a drive never meets a prompt.
        return dbus.Array([], signature="o"), NO_PROMPT

    @dbus.service.method(SERVICE, in_signature="aoo", out_signature="a{o(oayays)}")
    def GetSecrets(self, paths, session):
        if session not in self.sessions:
            raise NoSuchObject(f"no session {session}")
        items = self.items()
        return dbus.Dictionary({path: items[path].secret(session) for path in paths if path in items},
                               signature="o(oayays)")

    @dbus.service.method(SERVICE, in_signature="s", out_signature="o")
    def ReadAlias(self, name):
        return self.default.path if name == "default" else NO_PROMPT

    @dbus.service.method(SERVICE, in_signature="so")
    def SetAlias(self, _name, _collection):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ready", help="the file that gets 'ready' once the bus name is owned")
    parser.add_argument("--secret", action="append", default=[], metavar="NAME=VALUE")
    options = parser.parse_args()

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    service = Service(bus)
    for entry in options.secret:
        name, _, value = entry.partition("=")
        service.default.store(f"Password for '{name}' on '{PROGRAM_SERVICE}'",
                              {"user": name, "server": PROGRAM_SERVICE, "type": "plaintext",
                               "xdg:schema": "org.qt.keychain"},
                              value.encode(), "text/plain", True)
    owned = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    if options.ready:
        with open(options.ready, "w") as ready:
            ready.write("ready\n")
    loop.run()
    del owned
    return 0


if __name__ == "__main__":
    sys.exit(main())
