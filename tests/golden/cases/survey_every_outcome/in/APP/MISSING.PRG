* first
USE ORDERS
* never
