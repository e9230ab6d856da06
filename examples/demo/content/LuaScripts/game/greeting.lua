-- Delivered by the demo's content server: the game loop greets with it once updated.
return { text = "hello from the content server" }
