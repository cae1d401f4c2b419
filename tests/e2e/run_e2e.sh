#!/usr/bin/env bash
# Placeholder until the main window lands.
exit 0
