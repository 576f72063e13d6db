CREATE OR REPLACE  FUNCTION fxg_notes(vinstance INT, vby_status BOOLEAN) RETURNS VARCHAR(200) AS $$
BEGIN
  IF vby_status = TRUE THEN
    RETURN CAST((SELECT string_agg(notes, ', ') OVER (ORDER BY MIN(status) NULLS FIRST, COUNT(*) NULLS FIRST, notes DESC NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
                  FROM fxg_module m
                  WHERE m.instance_id = vinstance AND m.notes IS NOT NULL
                  GROUP BY notes LIMIT 1) AS VARCHAR(200));
  END IF;
  RETURN CAST((SELECT string_agg(pellador_xml_escaped(notes), ', ') OVER (ORDER BY notes NULLS FIRST ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) FROM fxg_module WHERE instance_id = vinstance AND notes IS NOT NULL
                GROUP BY notes LIMIT 1) AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
