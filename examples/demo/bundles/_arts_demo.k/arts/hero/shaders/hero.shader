{"name": "Demo/Hero", "properties": {"_DissolveValue": "float", "_Outline_Color": "color"}}
