CREATE OR REPLACE PROCEDURE d_params ( vids d_params_ids[], va INT, INOUT vb VARCHAR(10) = 'x' )
AS $$
BEGIN
  vb := CAST(vb AS VARCHAR(10));
  IF va > 0 THEN
    vb := CAST(vb || 'y' AS VARCHAR(10));
  END IF;
END;
$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp;
