CREATE OR REPLACE  FUNCTION fx_params_doc(vproc VARCHAR(20)) RETURNS TEXT AS $$
BEGIN
  vproc := CAST(vproc AS VARCHAR(20));
  RETURN CAST((SELECT CASE WHEN count(*) > 0 THEN xmlelement(name "Params", xmlagg(xmlelement(name "Param", xmlforest(p.name AS "Name"), xmlforest(p.val AS "Value")) ORDER BY p.pos NULLS FIRST)) END
               FROM fx_params p
               WHERE p.proc_name = vproc) AS TEXT);
END;
$$ LANGUAGE plpgsql;
