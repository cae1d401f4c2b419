"""The picture generator's parts; tools/gen_assets.py runs them."""
