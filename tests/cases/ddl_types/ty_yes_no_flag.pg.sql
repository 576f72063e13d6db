CREATE OR REPLACE PROCEDURE ty_yes_no_flag ( vEnabled ty_yes_no = TRUE, INOUT vResult varchar(10) = NULL )
AS $$
BEGIN
  vResult := CAST(vResult AS VARCHAR(10));
  IF vEnabled = TRUE THEN vResult := 'on'; ELSE vResult := 'off';
  END IF;
END;
$$ LANGUAGE plpgsql;
