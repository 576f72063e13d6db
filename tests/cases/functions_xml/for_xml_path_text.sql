-- note: FOR XML PATH('name'), TYPE of a [text()] column and no FROM: one element of that name holding the value, escaped; a NULL value leaves it empty
-- call: SELECT fx_prompt('a < b', 'c & d'), fx_prompt(NULL, 'x');
-- result: <ai_prompt>a &lt; b: c &amp; d</ai_prompt>|<ai_prompt/>
CREATE FUNCTION fx_prompt(@system NVARCHAR(100), @prompt NVARCHAR(100)) RETURNS NVARCHAR(MAX) AS
BEGIN
  RETURN CAST((SELECT (@system + N': ' + @prompt) AS [text()] FOR XML PATH('ai_prompt'), TYPE) AS NVARCHAR(MAX))
END
