"""The store services' content: this application's store information as the build carries
it (read until a fresh one is cached), and the link button in the HUD."""
from content.common import image, obj, rect, text, write

APP_ID = "com.seaquarry.game"
ACCOUNT = "store/apps/dev?id=7310000000000000000"
MAKER_SITE = "https://seaquarry.invalid"


def info(track_id=""):
    # Member order is the cache file's layout.
    return {"artworkUrl100": "", "ipadScreenshotUrls": [], "trackName": "Sea Quarry",
            "description": "Dive, mine the sea floor and build up your island.", "trackId": track_id,
            "artistId": ACCOUNT if not track_id else "7310", "version": "1.0.0", "bundleId": APP_ID,
            "updateDisabled": False}


def write_info():
    write("AndroidAppStoreInfo.json", info())
    write("iOSAppStoreInfo.json", info("7310000001"))


def hud_objects():
    """"More games": opens the maker's site through the desktop's opener."""
    return [obj("MoreGames", comps=[
        rect((0, 0), (0, 0), (0, 0), (164, 8), (160, 36)), image("#0B1E2DB0"),
        {"$type": "ZUV.AppStore.OpenURL", "URL": MAKER_SITE}], children=[
        obj("Label", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), text("More games", 22)])])]


def main():
    write_info()
