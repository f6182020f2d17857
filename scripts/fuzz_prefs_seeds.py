#!/usr/bin/env python3
"""Writes small preference-store files as fuzz seeds: a store of ours with every value type
(and a row of an unknown type), a database of another program, and an empty file."""
import os
import sqlite3
import sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def store(name, app_id, rows, page_size=512):
    path = os.path.join(out, name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute(f"PRAGMA page_size = {page_size}")
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    db.execute(f"PRAGMA application_id = {app_id}")
    db.execute("PRAGMA user_version = 1")
    db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", rows)
    db.commit()
    db.close()


store("ours.sqlite", 1397837894,
      [("game_state_save", 3, b'{"GeneralState":{"CurrentSaveVersion":0}}'), ("ZUVMainVolume", 2, 0.5),
       ("vibroEnabled", 1, 1), ("odd", 9, b"\x00\x01"), ("nan", 2, None)])
store("other.sqlite", 7, [("k", 1, 1)])
open(os.path.join(out, "empty.sqlite"), "wb").close()
