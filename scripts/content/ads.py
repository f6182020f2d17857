"""The device services' settings the build ships: the local ad network (whether ads exist on the
device, how often one is loaded, the placeholder's timings) and the install attribution."""
from content.common import write

AD_NETWORK = {
    "available": True,
    "fill": 1.0,               # every ask finds an ad; --ad-fill lowers it
    "load_seconds": 1.0,       # an ad takes this long to load after start-up and after each show
    "watch_seconds": 5.0,      # the placeholder's countdown
    "interstitial_interval": 0.0,
    "manager_ids": 1,          # no second ad source: the premium offer stays empty
    "network_name": "LocalNetwork",
    "revenue_per_impression": 0.002,
}

ATTRIBUTION = {
    "androidKey": "sq-local-attribution",
    "iOSKey": "sq-local-attribution-ios",
    "limitUserTracking": False,
    "ignoreConsentFlow": False,
    "useCMPConsentFlow": False,
    "appStoreType": 1,
}


def write_all():
    write("AdNetworkSettings.json", dict({"$type": "ZUV.ADS.AdNetworkSettingsData"}, **AD_NETWORK))
    write("AttributionSettings.json", dict({"$type": "ZUV.Attribution.AttributionSettings"}, **ATTRIBUTION))
