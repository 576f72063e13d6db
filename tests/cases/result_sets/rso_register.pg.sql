CREATE OR REPLACE PROCEDURE rso_register ( vEmail VARCHAR(50), vEmpCode INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vEmail := CAST(vEmail AS VARCHAR(50));
  IF EXISTS (SELECT 1 FROM rso_users WHERE username = vEmail)
  THEN
    OPEN cur FOR SELECT CAST(0 AS BOOLEAN) AS Success, 'Email is already registered' AS Message;
    RETURN;
  END IF;
  INSERT INTO rso_users (username, empcode) VALUES (vEmail, vEmpCode);
  OPEN cur FOR SELECT CAST(1 AS BOOLEAN) AS Success, 'Registration successful' AS Message, vEmpCode AS EmpCode;
END;
$$ LANGUAGE plpgsql;
