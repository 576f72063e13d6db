CREATE OR REPLACE  FUNCTION fx_prompt(vsystem VARCHAR(100), vprompt VARCHAR(100)) RETURNS TEXT AS $$
BEGIN
  vsystem := CAST(vsystem AS VARCHAR(100));
  vprompt := CAST(vprompt AS VARCHAR(100));
  RETURN CAST((SELECT xmlagg(xmlelement(name "ai_prompt", (vsystem || ': ' || vprompt)))) AS TEXT);
END;
$$ LANGUAGE plpgsql;
